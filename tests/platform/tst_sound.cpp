// Tests of the sound service: the recorder in its place, the WAV check, the player module loaded
// only for a playable sound, and a program that does not link Qt Multimedia.
#include "platform/RawNameFile.h"
#include "platform/Sound.h"
#include "platform/WaveFile.h"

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
    QByteArray chunk = QByteArray(id, 4) + Le32(body.size()) + body;
    if (body.size() % 2)
        chunk += '\0';
    return chunk;
}

QByteArray Format(quint16 tag, quint16 channels, quint16 bits, quint32 rate = 8000) {
    const quint16 block = channels * bits / 8;
    return Chunk("fmt ", Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * block) +
                             Le16(block) + Le16(bits));
}

// A tenth of a second of a quiet 16-bit tone.
QByteArray Samples() {
    QByteArray samples;
    for (int i = 0; i < 800; ++i)
        samples += Le16(static_cast<quint16>((i / 8) % 2 ? 2000 : -2000));
    return Chunk("data", samples);
}

QByteArray Riff(const QByteArray& chunks) {
    return "RIFF" + Le32(4 + chunks.size()) + "WAVE" + chunks;
}

QByteArray Wave() {
    return Riff(Format(1, 1, 16) + Samples());
}

struct TWaveCase {
    const char* Name;
    QByteArray Bytes;
    bool Playable;
};

QList<TWaveCase> WaveCases() {
    const QByteArray list = Chunk("LIST", QByteArrayLiteral("INFOIART\x06\0\0\0Mia B."));
    return {
        {"pcm-16-mono", Wave(), true},
        {"pcm-8-stereo", Riff(Format(1, 2, 8) + Samples()), true},
        {"pcm-24", Riff(Format(1, 1, 24) + Samples()), true},
        {"pcm-32", Riff(Format(1, 1, 32) + Samples()), true},
        {"chunk-before-format", Riff(Chunk("junk", "abcd") + Format(1, 1, 16) + Samples()), true},
        {"list-chunk-between", Riff(Format(1, 1, 16) + list + Samples()), true},
        {"longer-format-chunk", Riff(Chunk("fmt ", Format(1, 1, 16).mid(8) + Le16(0)) + Samples()),
         true},
        {"odd-sized-chunk", Riff(Format(1, 1, 16) + Chunk("junk", "abc") + Samples()), false},
        {"adpcm", Riff(Format(2, 1, 4) + Samples()), false},
        {"float", Riff(Format(3, 1, 32) + Samples()), false},
        {"extensible", Riff(Format(0xFFFE, 1, 16) + Samples()), false},
        {"12-bit", Riff(Format(1, 1, 12) + Samples()), false},
        {"no-channels", Riff(Format(1, 0, 16) + Samples()), false},
        {"no-rate", Riff(Format(1, 1, 16, 0) + Samples()), false},
        {"data-before-format", Riff(Samples() + Format(1, 1, 16)), false},
        {"no-data", Riff(Format(1, 1, 16)), false},
        {"empty-data", Riff(Format(1, 1, 16) + Chunk("data", {})), false},
        {"short-format", Riff(Chunk("fmt ", Format(1, 1, 16).mid(8, 12)) + Samples()), false},
        {"cut-in-format", Riff(Format(1, 1, 16)).left(30), false},
        {"chunk-past-the-end", Riff(Chunk("junk", "abcd")).left(24) + "x", false},
        {"riff-of-another-kind", "RIFF" + Le32(4) + QByteArray("AVI "), false},
        {"garbage", "this is no sound at all, just words", false},
        {"empty", {}, false},
    };
}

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
QObjectList SoundEffects() {
    QObjectList effects;
    for (QObject* child : QCoreApplication::instance()->children())
        if (child->inherits("QSoundEffect"))
            effects.append(child);
    return effects;
}

// QSoundEffect::Ready: decoded, whether or not there is a device to play it on.
constexpr int EffectReady = 2;

// Sets an environment variable for one test and puts the old value back.
class TEnvironmentValue {
public:
    TEnvironmentValue(const char* name, const QString& value)
        : FName(name)
        , FOld(qgetenv(name))
        , FWasSet(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value.toLocal8Bit());
    }
    ~TEnvironmentValue() {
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
        TSoundService* desktop = &Sounds();
        {
            TSoundRecorder recorder;
            SetSoundService(&recorder);
            Sounds().PlayFile(QStringLiteral("/home/me/alarm.wav"));
            Sounds().PlayExclamation();
            QCOMPARE(recorder.Calls, QStringList({QStringLiteral("file:/home/me/alarm.wav"),
                                                  QStringLiteral("exclamation")}));
            SetSoundService(nullptr);
            QCOMPARE(&Sounds(), desktop);
            SetSoundService(&recorder);
        }
        // A recorder that goes while in use leaves no dangling service behind.
        QCOMPARE(&Sounds(), desktop);
    }

    void playableWave_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("playable");
        for (const auto& [name, bytes, playable] : WaveCases())
            QTest::newRow(name) << bytes << playable;
    }
    void playableWave() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, playable);
        QTemporaryDir dir;
        QCOMPARE(IsPlayableWave(Write(dir.filePath(QStringLiteral("x.wav")), bytes)), playable);
    }

    void notAFileIsNotPlayable() {
        QTemporaryDir dir;
        QVERIFY(!IsPlayableWave(dir.filePath(QStringLiteral("missing.wav"))));
        QVERIFY(!IsPlayableWave(dir.path()));
        // A FIFO would hold the reader until someone writes to it.
        const QString fifo = dir.filePath(QStringLiteral("fifo.wav"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!IsPlayableWave(fifo));
    }

    void unplayableFilesLeaveTheModuleAlone() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QTemporaryDir dir;
        TDesktopSoundService service({ProgramDir()});
        service.PlayFile(dir.filePath(QStringLiteral("missing.wav")));
        service.PlayFile(Write(dir.filePath(QStringLiteral("garbage.wav")), "not a sound"));
        service.PlayFile(QString());
        QVERIFY(!service.PlayerLoaded());
    }

    void missingOrBrokenModuleIsSilent_data() {
        QTest::addColumn<QByteArray>("module");
        QTest::newRow("missing") << QByteArray();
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

    // Every file that the check lets through is one that the player decodes.
    void moduleBesideTheProgramPlaysAWave_data() {
        QTest::addColumn<QByteArray>("bytes");
        for (const auto& [name, bytes, playable] : WaveCases())
            if (playable)
                QTest::newRow(name) << bytes;
    }
    void moduleBesideTheProgramPlaysAWave() {
        QFETCH(QByteArray, bytes);
        QVERIFY2(QFileInfo::exists(ProgramDir() + QStringLiteral("/pxclock")),
                 "build pxclock beside this test");
        QVERIFY(QFileInfo::exists(ProgramDir() + QLatin1Char('/') + SoundModuleName()));
        QTemporaryDir dir;
        const QString first = Write(dir.filePath(QStringLiteral("first.wav")), Wave());
        const QString second = Write(dir.filePath(QStringLiteral("second.wav")), bytes);

        // The module is loaded once for the process and keeps one player at a time: each sound
        // cuts off the one before, whose player is let go.
        TDesktopSoundService service({ProgramDir()});
        service.PlayFile(first);
        QVERIFY(service.PlayerLoaded());
        service.PlayFile(second);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QObjectList effects = SoundEffects();
        QCOMPARE(effects.size(), 1);
        QCOMPARE(effects[0]->property("source").toUrl(), QUrl::fromLocalFile(second));
        QTRY_COMPARE(effects[0]->property("status").toInt(), EffectReady);
    }

    // A name that is not UTF-8 reaches the player through the open file.
    void waveWhoseNameIsNotUtf8Plays() {
        QTemporaryDir dir;
        const TRawNameFile file(dir.path(), "caf\xe9.wav", Wave());
        QVERIFY(file.IsWritten());
        const QString name = file.Name();
        QVERIFY(IsPlayableWave(name));

        TDesktopSoundService service({ProgramDir()});
        service.PlayFile(name);
        QVERIFY(service.PlayerLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QObjectList effects = SoundEffects();
        QCOMPARE(effects.size(), 1);
        QVERIFY(effects[0]->property("source").toUrl().toLocalFile().startsWith("/proc/self/fd/"));
        QTRY_COMPARE(effects[0]->property("status").toInt(), EffectReady);
    }

    void exclamationPlaysTheThemesWarningSound_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("played");
        QTest::newRow("no-theme") << QString() << QByteArray() << false;
        // What Debian's freedesktop theme ships: Ogg Vorbis, which the player cannot decode.
        QTest::newRow("ogg-only") << QStringLiteral("dialog-warning.oga") << QByteArray("OggS")
                                  << false;
        QTest::newRow("damaged-wav")
            << QStringLiteral("dialog-warning.wav") << QByteArray("RIFF") << false;
        QTest::newRow("wav") << QStringLiteral("dialog-warning.wav") << Wave() << true;
    }
    void exclamationPlaysTheThemesWarningSound() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, played);
        QTemporaryDir dir;
        const QString sounds = QStringLiteral("/sounds/freedesktop/stereo/");
        if (!file.isEmpty())
            Write(dir.filePath(QStringLiteral("system")) + sounds + file, bytes);
        const TEnvironmentValue dataHome("XDG_DATA_HOME", dir.filePath(QStringLiteral("home")));
        const TEnvironmentValue dataDirs("XDG_DATA_DIRS", dir.filePath(QStringLiteral("system")));

        QCOMPARE(DesktopWarningSound().isEmpty(), !played);
        TDesktopSoundService service({ProgramDir()});
        service.PlayExclamation();
        QCOMPARE(service.PlayerLoaded(), played);
    }

    void programDoesNotLinkMultimedia() {
        const QString program = ProgramDir() + QStringLiteral("/pxclock");
        QVERIFY2(QFileInfo::exists(program), "build pxclock beside this test");
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {program});
        QVERIFY(ldd.waitForFinished());
        const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        QVERIFY2(libraries.contains(QStringLiteral("libQt6Widgets")), qPrintable(libraries));
        QVERIFY2(!libraries.contains(QStringLiteral("Multimedia")), qPrintable(libraries));
        QVERIFY2(!libraries.contains(QStringLiteral("pulse")), qPrintable(libraries));
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
