// Tests of the sound service: the recorder in its place, the format check, the theme's warning
// sound, the player module loaded only for a playable sound, names that are not UTF-8, and a
// program that does not link Qt Multimedia.
// SPDX-License-Identifier: MIT
#include "platform/Sound.h"
#include "platform/SoundFile.h"
#include "support/RawNameFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtEndian>

#include <sys/stat.h>

namespace {

// Writes the low byte first on any machine, so 1 becomes 01 00, as WAVE files want it.
QByteArray Le16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Le32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Chunk(const char* id, const QByteArray& body) {
    // The length counts the body alone, without the name, the length field or the padding.
    QByteArray chunk = QByteArray(id, 4) + Le32(body.size()) + body;
    // RIFF chunks start at even offsets, so an odd body gets a zero byte that its length does not
    // include.
    if (body.size() % 2)
        chunk += '\0';
    return chunk;
}

QByteArray Format(quint16 tag, quint16 channels, quint16 bits, quint32 rate = 8000) {
    // Bytes per sample frame: 1 channel of 16 bits gives 2, and at 8000 frames a second the byte
    // rate is 16000.
    const quint16 block = channels * bits / 8;
    return Chunk("fmt ", Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * block) +
                             Le16(block) + Le16(bits));
}

// A tenth of a second of a quiet 16-bit tone.
QByteArray Samples() {
    QByteArray samples;
    // 800 samples at 8000 a second last 0.1 seconds. The sign changes every 8 samples, so a period
    // is 16 samples and the tone 500 Hz.
    for (int i = 0; i < 800; ++i)
        samples += Le16(static_cast<quint16>((i / 8) % 2 ? 2000 : -2000));
    return Chunk("data", samples);
}

QByteArray Riff(const QByteArray& chunks) {
    // The extra 4 is for the word WAVE, which counts as content. For Wave() the format chunk takes
    // 24 bytes and the samples 1608, so the length is 1636.
    return "RIFF" + Le32(4 + chunks.size()) + "WAVE" + chunks;
}

QByteArray Wave() {
    return Riff(Format(1, 1, 16) + Samples());
}

struct TSoundCase {
    const char* Name;
    QByteArray Bytes;
    bool Playable;
};

QList<TSoundCase> SoundCases() {
    // QByteArrayLiteral keeps the zero bytes inside a header, where a plain string would end at
    // the first. The two refused mpeg rows differ from mp3-frame in one byte each, so the check
    // must look beyond the start of the frame.
    return {
        {"wav-pcm", Wave(), true},
        {"wav-float", Riff(Format(3, 1, 32) + Samples()), true},
        {"ogg", QByteArrayLiteral("OggS\0\x02\0\0\0\0\0\0\0\0"), true},
        {"flac", QByteArrayLiteral("fLaC\0\0\0\x22"), true},
        {"mp3-with-tag", QByteArrayLiteral("ID3\x03\0\0\0\0\0\0"), true},
        {"mp3-frame", QByteArrayLiteral("\xFF\xFB\x90\x64\0\0"), true},
        {"mpeg-reserved-layer", QByteArrayLiteral("\xFF\xF9\x90\x64\0\0"), false},
        {"mpeg-bad-bit-rate", QByteArrayLiteral("\xFF\xFB\xF0\x64\0\0"), false},
        {"riff-of-another-kind", "RIFF" + Le32(4) + QByteArray("AVI "), false},
        {"cut-riff", QByteArrayLiteral("RIFF"), false},
        {"garbage", "this is no sound at all, just words", false},
        {"empty", {}, false},
    };
}

// Makes missing parent directories and returns the path, so calls can be nested. The file is
// closed on return, hence complete for the next reader. A failure ends the whole program, as the
// result of a test would mean nothing.
QString Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// In the build tree the tests sit in tests/ and the program with its module in clock/.
QString ProgramDir() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../clock"));
}

// The module's players, which belong to the application; the test sees them through Qt's
// meta-objects, as it does not link Qt Multimedia.
QObjectList MediaPlayers() {
    // As children of the application, the players outlive the service object that caused them.
    // Later tests therefore still find the one player of an earlier test.
    QObjectList players;
    for (QObject* child : QCoreApplication::instance()->children())
        if (child->inherits("QMediaPlayer"))
            players.append(child);
    return players;
}

// QMediaPlayer::MediaStatus: decoded far enough to play, or played to its end.
constexpr int LoadedMedia = 2;
// The tests use the order of the values: from LoadedMedia to EndOfMedia the file could be decoded,
// and InvalidMedia comes right after that range.
constexpr int EndOfMedia = 6;
constexpr int InvalidMedia = 7;

// What Debian's freedesktop sound theme ships, which the install script puts in place.
const QString ThemeWarning =
    QStringLiteral("/usr/share/sounds/freedesktop/stereo/dialog-warning.oga");

// Sets an environment variable for one test and puts the old value back.
class TEnvironmentValue {
public:
    // The initialisers run before the body, so the old value is saved before it is overwritten.
    // The name is kept as a pointer and must outlive the object, as a literal does.
    TEnvironmentValue(const char* name, const QString& value)
        : FName(name)
        , FOld(qgetenv(name))
        , FWasSet(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value.toLocal8Bit());
    }
    ~TEnvironmentValue() {
        // A variable that was unset is removed again, not left empty, since programs may tell the
        // two apart.
        if (FWasSet)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    const char* FName;
    QByteArray FOld;
    bool FWasSet;
};

} // namespace

class TestSound : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recorderStandsInForTheService() {
        // Taken before any replacement, so this is the standard service to which the later steps
        // must return.
        TSoundService* desktop = &Sounds();
        {
            TSoundRecorder recorder;
            SetSoundService(&recorder);
            Sounds().PlayFile(QStringLiteral("/home/me/alarm.wav"));
            Sounds().PlayExclamation();
            QCOMPARE(recorder.Calls, QStringList({QStringLiteral("file:/home/me/alarm.wav"),
                                                  QStringLiteral("exclamation")}));
            // Null brings the standard service back. The recorder is then set once more, so that
            // its destruction at the end of the block is tested while it is in use.
            SetSoundService(nullptr);
            QCOMPARE(&Sounds(), desktop);
            SetSoundService(&recorder);
        }
        // A recorder that goes while in use leaves no dangling service behind.
        QCOMPARE(&Sounds(), desktop);
    }

    void soundHeader_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("playable");
        for (const auto& [name, bytes, playable] : SoundCases())
            QTest::newRow(name) << bytes << playable;
    }
    void soundHeader() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, playable);
        QTemporaryDir dir;
        // The file name says nothing about the format, so the verdict has to come from the bytes.
        QCOMPARE(IsSoundFile(Write(dir.filePath(QStringLiteral("x.snd")), bytes)), playable);
    }

    void notAFileIsNotPlayable() {
        QTemporaryDir dir;
        QVERIFY(!IsSoundFile(dir.filePath(QStringLiteral("missing.wav"))));
        QVERIFY(!IsSoundFile(dir.path()));
        // A FIFO would hold the reader until someone writes to it.
        const QString fifo = dir.filePath(QStringLiteral("fifo.wav"));
        // Opening a FIFO for reading blocks while no writer is there, so the check must refuse it
        // by its type, or this test would hang.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!IsSoundFile(fifo));
    }

    void unplayableFilesLeaveTheModuleAlone() {
        // The pattern matches any warning that is not empty, so a single word on the terminal
        // fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QTemporaryDir dir;
        // The program's own directory is given, so the files are the reason why nothing is loaded,
        // not a module out of reach.
        TDesktopSoundService service({ProgramDir()});
        service.PlayFile(dir.filePath(QStringLiteral("missing.wav")));
        service.PlayFile(Write(dir.filePath(QStringLiteral("garbage.wav")), "not a sound"));
        service.PlayFile(QString());
        QVERIFY(!service.PlayerLoaded());
    }

    void missingOrBrokenModuleIsSilent_data() {
        QTest::addColumn<QByteArray>("module");
        // A null array stands for no file at all, while the empty array of the last row makes a
        // module file of zero bytes.
        QTest::newRow("missing") << QByteArray();
        // The literal is split because the E would otherwise be read as a further hexadecimal
        // digit of \x7f.
        QTest::newRow("garbage") << QByteArray("\x7f"
                                               "ELF but nothing more");
        QTest::newRow("empty") << QByteArray("");
    }
    void missingOrBrokenModuleIsSilent() {
        QFETCH(QByteArray, module);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QTemporaryDir dir;
        if (!module.isNull())
            Write(dir.filePath(SoundModuleName()), module);
        const QString theme = dir.filePath(QStringLiteral("share"));
        const QString warning =
            Write(theme + QStringLiteral("/sounds/freedesktop/stereo/dialog-warning.wav"), Wave());
        // Both variables are set, so the lookup finds the sound written above and no theme
        // installed on the machine.
        const TEnvironmentValue dataHome("XDG_DATA_HOME", theme);
        const TEnvironmentValue dataDirs("XDG_DATA_DIRS", dir.filePath(QStringLiteral("none")));

        TDesktopSoundService service({dir.path()});
        service.PlayFile(warning);
        QVERIFY(!service.PlayerLoaded());
        // Without the module the warning falls back to the beep.
        QCOMPARE(DesktopWarningSound(), warning);
        service.PlayExclamation();
        QVERIFY(!service.PlayerLoaded());
    }

    // The module is loaded once for the process and keeps one player: each sound cuts off the one
    // before. Neither a sound it plays nor one it cannot decode says a word on the terminal, also
    // without a sound server.
    void moduleBesideTheProgramPlaysSounds_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("theme-oga") << ThemeWarning << QByteArray() << true;
        QTest::newRow("wav-float") << QString() << Riff(Format(3, 1, 32) + Samples()) << true;
        // The first four bytes pass the format check, so the file gets as far as the player and
        // fails there.
        QTest::newRow("ogg-header-then-garbage")
            << QString() << QByteArray("OggS" + QByteArray(400, '\x5A')) << false;
    }
    void moduleBesideTheProgramPlaysSounds() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, decodes);
        QVERIFY2(QFileInfo::exists(ProgramDir() + QStringLiteral("/pxclock")),
                 "build pxclock beside this test");
        QVERIFY(QFileInfo::exists(ProgramDir() + QLatin1Char('/') + SoundModuleName()));
        QVERIFY2(QFileInfo::exists(ThemeWarning), "run scripts/install-deps.sh");
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QTemporaryDir dir;
        if (file.isEmpty())
            file = Write(dir.filePath(QStringLiteral("sound")), bytes);

        TDesktopSoundService service({ProgramDir()});
        // Playing the theme's sound first makes the next call a change of source: there must still
        // be one player, now with the new file.
        service.PlayFile(ThemeWarning);
        QVERIFY(service.PlayerLoaded());
        service.PlayFile(file);
        const QObjectList players = MediaPlayers();
        QCOMPARE(players.size(), 1);
        QCOMPARE(players[0]->property("source").toUrl(), QUrl::fromLocalFile(file));
        if (decodes) {
            // Decoding runs in the background, hence the repeated try. A range is accepted because
            // a sound this short may have ended between two looks.
            QTRY_VERIFY(players[0]->property("mediaStatus").toInt() >= LoadedMedia &&
                        players[0]->property("mediaStatus").toInt() <= EndOfMedia);
        } else {
            QTRY_COMPARE(players[0]->property("mediaStatus").toInt(), InvalidMedia);
        }
    }

    void themeLookup_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("found");
        const QString warningOga =
            QStringLiteral("system/sounds/freedesktop/stereo/dialog-warning.oga");
        QTest::newRow("nothing") << QStringList() << "freedesktop" << QString();
        QTest::newRow("freedesktop-oga") << QStringList{warningOga} << "freedesktop" << warningOga;
        QTest::newRow("wav-when-no-oga")
            << QStringList{"system/sounds/freedesktop/stereo/dialog-warning.wav"} << "freedesktop"
            << "system/sounds/freedesktop/stereo/dialog-warning.wav";
        QTest::newRow("home-before-system")
            << QStringList{warningOga, "home/sounds/freedesktop/stereo/dialog-warning.oga"}
            << "freedesktop"
            << "home/sounds/freedesktop/stereo/dialog-warning.oga";
        // The freedesktop sound exists as well, so this row fails if the chosen theme is not
        // searched first.
        QTest::newRow("chosen-theme-first")
            << QStringList{warningOga, "system/sounds/ocean/stereo/dialog-warning.ogg"} << "ocean"
            << "system/sounds/ocean/stereo/dialog-warning.ogg";
        QTest::newRow("unknown-theme-falls-back")
            << QStringList{warningOga} << "no-such-theme" << warningOga;
        // The index.theme written below inherits from base and then freedesktop. Both have the
        // sound, and base must win by its place in that list.
        QTest::newRow("inherited-theme")
            << QStringList{warningOga, "system/sounds/ocean/index.theme",
                           "system/sounds/base/stereo/dialog-warning.oga"}
            << "ocean"
            << "system/sounds/base/stereo/dialog-warning.oga";
        // The name is shortened at its dash: without a dialog-warning, dialog will do.
        QTest::newRow("shorter-name")
            << QStringList{"system/sounds/freedesktop/stereo/dialog.oga"} << "freedesktop"
            << "system/sounds/freedesktop/stereo/dialog.oga";
        // An entry may carry its content after an equals sign. This file consists of the four
        // letters RIFF, so it is found but fails the format check.
        QTest::newRow("damaged-file-skipped")
            << QStringList{"system/sounds/freedesktop/stereo/dialog-warning.wav=RIFF"}
            << "freedesktop" << QString();
    }
    void themeLookup() {
        QFETCH(QStringList, files);
        QFETCH(QString, theme);
        QFETCH(QString, found);
        QTemporaryDir dir;
        for (const QString& entry : files) {
            const QString name = entry.section(u'=', 0, 0);
            QByteArray bytes = entry.contains(u'=') ? entry.section(u'=', 1).toLatin1() : Wave();
            if (name.endsWith(QStringLiteral("index.theme")))
                bytes = "[Sound Theme]\nName=Ocean\nInherits=base,freedesktop\n";
            Write(dir.filePath(name), bytes);
        }
        // The order is the priority: home comes before system, as XDG_DATA_HOME does before
        // XDG_DATA_DIRS.
        const QStringList dataDirs = {dir.filePath(QStringLiteral("home")),
                                      dir.filePath(QStringLiteral("system"))};
        QCOMPARE(FindThemeSound(QStringLiteral("dialog-warning"), theme, dataDirs),
                 found.isEmpty() ? QString() : dir.filePath(found));
    }

    // A name that is not UTF-8 reaches the player through the open file.
    void soundWhoseNameIsNotUtf8Plays() {
        QTemporaryDir dir;
        // A lone \xe9 followed by a dot is no valid UTF-8, so the name cannot pass through text
        // unharmed.
        const TRawNameFile file(dir.path(), "caf\xe9.wav", Wave());
        QVERIFY(file.IsWritten());
        const QString name = file.Name();
        QVERIFY(IsSoundFile(name));

        TDesktopSoundService service({ProgramDir()});
        service.PlayFile(name);
        QVERIFY(service.PlayerLoaded());
        const QObjectList players = MediaPlayers();
        QCOMPARE(players.size(), 1);
        // The path names an open descriptor of this process in plain ASCII. It works only as long
        // as that descriptor stays open.
        QVERIFY(players[0]->property("source").toUrl().toLocalFile().startsWith("/proc/self/fd/"));
        QTRY_VERIFY(players[0]->property("mediaStatus").toInt() >= LoadedMedia &&
                    players[0]->property("mediaStatus").toInt() <= EndOfMedia);
    }

    void exclamationPlaysTheThemesWarningSound_data() {
        QTest::addColumn<QString>("gtkTheme");
        QTest::addColumn<bool>("played");
        QTest::newRow("no-setting") << QString() << true;
        QTest::newRow("chosen-theme-without-the-sound") << QStringLiteral("ocean") << true;
        QTest::newRow("no-theme-at-all") << QStringLiteral("-") << false;
    }
    void exclamationPlaysTheThemesWarningSound() {
        QFETCH(QString, gtkTheme);
        QFETCH(bool, played);
        QTemporaryDir dir;
        // Without a theme in the row no settings file is written. XDG_CONFIG_HOME points into the
        // temporary directory either way, so the user's own settings play no part.
        if (!gtkTheme.isEmpty())
            Write(dir.filePath(QStringLiteral("config/gtk-3.0/settings.ini")),
                  "[Settings]\ngtk-sound-theme-name=" + gtkTheme.toLatin1() + "\n");
        const TEnvironmentValue configHome("XDG_CONFIG_HOME",
                                           dir.filePath(QStringLiteral("config")));
        const TEnvironmentValue dataHome("XDG_DATA_HOME", dir.filePath(QStringLiteral("home")));
        // For the last row the data directories hold no sounds at all, so no warning sound is
        // found and the module stays unloaded.
        const TEnvironmentValue dataDirs("XDG_DATA_DIRS",
                                         played ? QStringLiteral("/usr/share") : dir.path());

        QCOMPARE(DesktopWarningSound(), played ? ThemeWarning : QString());
        TDesktopSoundService service({ProgramDir()});
        service.PlayExclamation();
        QCOMPARE(service.PlayerLoaded(), played);
    }

    void programDoesNotLinkMultimedia() {
        const QString program = ProgramDir() + QStringLiteral("/pxclock");
        QVERIFY2(QFileInfo::exists(program), "build pxclock beside this test");
        QProcess ldd;
        // ldd also lists the libraries that other libraries pull in, so an indirect link to Qt
        // Multimedia would show up too.
        ldd.start(QStringLiteral("ldd"), {program});
        QVERIFY(ldd.waitForFinished());
        const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        // Proves that ldd gave a real listing. With empty output the two checks for absence below
        // would pass without meaning.
        QVERIFY2(libraries.contains(QStringLiteral("libQt6Widgets")), qPrintable(libraries));
        QVERIFY2(!libraries.contains(QStringLiteral("Multimedia")), qPrintable(libraries));
        QVERIFY2(!libraries.contains(QStringLiteral("pulse")), qPrintable(libraries));
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
