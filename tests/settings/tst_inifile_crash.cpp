// Tests of the settings file under writers that are killed mid-pass and writers that run at once.
// The test program re-runs itself as those writers.
// SPDX-License-Identifier: MIT
#include "platform/Exceptions.h"
#include "settings/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

const QString TestSection = QStringLiteral("Test");
const QString ValueKey = QStringLiteral("Value");
const QByteArray Foreign = "; written by another program\n[Foreign]\nKey = kept  \n\n";
constexpr int Writers = 6;
constexpr int Passes = 40;

// Long values, so that a pass spends long enough writing for kills to land inside it.
QString LongValue(char letter) {
    return QString(20000, QLatin1Char(letter));
}

QByteArray CompleteContent(char letter) {
    return Foreign + "[Test]\nValue=" + LongValue(letter).toLatin1() + "\n";
}

// The file as another program left it, before any of ours writes.
bool WriteForeign(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(Foreign) == Foreign.size();
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Child: saves the two contents in turn until killed, saying "ready" after its first pass. It ends
// by itself should the test program go first.
int RunAlternatingWriter(const QString& path) {
    const pid_t parent = ::getppid();
    for (int pass = 0; ::getppid() == parent; ++pass) {
        TIniFile file(path);
        file.WriteString(TestSection, ValueKey, LongValue(pass % 2 == 0 ? 'b' : 'a'));
        file.UpdateFile();
        if (pass == 0) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
    return 0;
}

// Child: its own section and its own key in a shared section, one file object per pass.
int RunConcurrentWriter(const QString& path, int writer) {
    const QString own = QStringLiteral("Writer%1").arg(writer);
    for (int pass = 1; pass <= Passes; ++pass) {
        TIniFile file(path);
        file.WriteInteger(own, QStringLiteral("Pass"), pass);
        file.WriteString(own, QStringLiteral("Text"),
                         QStringLiteral("writer %1 pass %2").arg(writer).arg(pass));
        file.WriteInteger(QStringLiteral("Shared"), own, pass);
        file.UpdateFile();
    }
    return 0;
}

// In milliseconds. An editor saving as often as a script appends would leave a pass no round in
// which the file stays as read, and it would give up.
constexpr int ScriptPause = 2;
constexpr int EditorPause = 5;

// Child: adds a section of its own every few milliseconds without taking the lock, until its input
// is closed; then prints how many it added. A script appends to the file in place; an editor reads
// it, writes a copy with its change and renames the copy over it.
int RunLocklessWriter(const QString& path, bool replace) {
    const QByteArray name = QFile::encodeName(path);
    const QByteArray copy = name + ".editor";
    int added = 0;
    for (;;) {
        const QByteArray section =
            "[Added" + QByteArray::number(added) + "]\nKey=" + QByteArray::number(added) + "\n";
        const QByteArray bytes = replace ? ReadBytes(path) + section : section;
        const int fd =
            replace ? ::open(copy.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)
                    : ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, bytes.constData(), bytes.size()) != bytes.size())
            return 1;
        ::close(fd);
        if (replace && ::rename(copy.constData(), name.constData()) != 0)
            return 1;
        if (++added == 1) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (::poll(&input, 1, replace ? EditorPause : ScriptPause) != 0)
            break;
    }
    std::printf("%d\n", added);
    return 0;
}

int RunChild(const QStringList& arguments) {
    try {
        if (arguments.at(1) == QLatin1String("--alternate"))
            return RunAlternatingWriter(arguments.at(2));
        if (arguments.at(1) == QLatin1String("--append") ||
            arguments.at(1) == QLatin1String("--replace"))
            return RunLocklessWriter(arguments.at(2),
                                     arguments.at(1) == QLatin1String("--replace"));
        return RunConcurrentWriter(arguments.at(2), arguments.value(3).toInt());
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

} // namespace

class TestIniFileCrash : public QObject {
    Q_OBJECT

    static void Start(QProcess& child, const QStringList& arguments) {
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY(child.waitForStarted());
    }

private Q_SLOTS:
    // After every kill the file is one of the two complete contents. A killed writer may leave
    // PX.INI.tmp (harmless: only a pass holding the lock uses it, and the next one replaces it)
    // and the lock file, whose flock died with it.
    void killedWriterLeavesCompleteFile() {
        QTemporaryDir directory;
        const QString path = directory.filePath(QStringLiteral("PX.INI"));
        QVERIFY(WriteForeign(path));
        TIniFile first(path);
        first.WriteString(TestSection, ValueKey, LongValue('a'));
        first.UpdateFile();
        const QByteArray contentA = CompleteContent('a');
        const QByteArray contentB = CompleteContent('b');
        QCOMPARE(ReadBytes(path), contentA);

        int leftovers = 0;
        for (int kill = 0; kill < 200; ++kill) {
            QProcess writer;
            Start(writer, {QStringLiteral("--alternate"), path});
            // Also shows that the killed writer before did not keep its lock.
            QVERIFY2(writer.waitForReadyRead(10000), "writer did not finish its first pass");
            QCOMPARE(writer.readLine(), QByteArray("ready\n"));
            // The delay places the kill at a random point of a pass; it waits for nothing.
            std::this_thread::sleep_for(
                std::chrono::microseconds(QRandomGenerator::global()->bounded(20000)));
            writer.kill();
            QVERIFY(writer.waitForFinished());
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

            const QByteArray content = ReadBytes(path);
            QVERIFY2(
                content == contentA || content == contentB,
                qPrintable(QStringLiteral("kill %1 left %2 bytes").arg(kill).arg(content.size())));
            leftovers += QFile::exists(path + QStringLiteral(".tmp")) ? 1 : 0;
        }
        qInfo("kills that left a temporary file: %d of 200", leftovers);

        TIniFile last(path);
        last.WriteString(TestSection, ValueKey, LongValue('a'));
        last.WriteString(TestSection, QStringLiteral("After"), QStringLiteral("1"));
        last.UpdateFile();
        QVERIFY(!QFile::exists(path + QStringLiteral(".tmp")));
        QCOMPARE(ReadBytes(path), contentA + "After=1\n");
    }

    void concurrentWritersKeepEveryKey() {
        QTemporaryDir directory;
        const QString path = directory.filePath(QStringLiteral("PX.INI"));
        QVERIFY(WriteForeign(path));
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int writer = 0; writer < Writers; ++writer) {
            writers.push_back(std::make_unique<QProcess>());
            Start(*writers.back(), {QStringLiteral("--concurrent"), path, QString::number(writer)});
        }
        // Readers never see a partial file while the writers run.
        for (const auto& writer : writers) {
            while (!writer->waitForFinished(5))
                QVERIFY(ReadBytes(path).startsWith(Foreign));
            QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
            QCOMPARE(writer->exitCode(), 0);
        }

        const QByteArray content = ReadBytes(path);
        QVERIFY(content.startsWith(Foreign));
        const TIniFile file(path);
        for (int writer = 0; writer < Writers; ++writer) {
            const QString own = QStringLiteral("Writer%1").arg(writer);
            QCOMPARE(file.ReadInteger(own, QStringLiteral("Pass"), 0), Passes);
            QCOMPARE(file.ReadString(own, QStringLiteral("Text"), {}),
                     QStringLiteral("writer %1 pass %2").arg(writer).arg(Passes));
            QCOMPARE(file.ReadInteger(QStringLiteral("Shared"), own, 0), Passes);
        }
        QCOMPARE(file.ReadSection(QStringLiteral("Shared")).size(), Writers);
        QCOMPARE(file.ReadString(QStringLiteral("Foreign"), QStringLiteral("Key"), {}),
                 QStringLiteral("kept"));
    }

    void writerWithoutLockLosesNothing_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("script-appending-in-place") << QStringLiteral("--append");
        QTest::newRow("editor-renaming-a-copy-over") << QStringLiteral("--replace");
    }
    // Another program adds sections without our lock while we save again and again: none of its
    // sections may be lost. An editor's rename may drop our latest save, as it drops anyone's
    // made since it read the file, so ours is checked with a save after it stops.
    void writerWithoutLockLosesNothing() {
        QFETCH(QString, mode);
        QTemporaryDir directory;
        const QString path = directory.filePath(QStringLiteral("PX.INI"));
        QVERIFY(WriteForeign(path));
        QProcess writer;
        Start(writer, {mode, path});
        QVERIFY2(writer.waitForReadyRead(10000), "writer did not start");
        QCOMPARE(writer.readLine(), QByteArray("ready\n"));
        constexpr int Saves = 120;
        for (int pass = 1; pass <= Saves; ++pass) {
            TIniFile file(path);
            file.WriteString(TestSection, ValueKey, QStringLiteral("pass %1").arg(pass));
            file.WriteString(TestSection, QStringLiteral("Long"), LongValue(pass % 2 ? 'a' : 'b'));
            file.UpdateFile();
        }
        writer.closeWriteChannel();
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitCode(), 0);
        bool counted = false;
        const int added = writer.readAll().trimmed().toInt(&counted);
        QVERIFY(counted);
        TIniFile last(path);
        last.WriteString(TestSection, QStringLiteral("After"), QStringLiteral("1"));
        last.UpdateFile();

        const TIniFile file(path);
        int lost = 0;
        for (int section = 0; section < added; ++section) {
            const QString name = QStringLiteral("Added%1").arg(section);
            lost += file.ReadInteger(name, QStringLiteral("Key"), -1) == section ? 0 : 1;
        }
        qInfo("sections added without the lock: %d, lost over %d saves: %d", added, Saves, lost);
        QCOMPARE(lost, 0);
        if (mode == QLatin1String("--append"))
            QCOMPARE(file.ReadString(TestSection, ValueKey, {}),
                     QStringLiteral("pass %1").arg(Saves));
        QCOMPARE(file.ReadString(TestSection, QStringLiteral("After"), {}), QStringLiteral("1"));
        QVERIFY(ReadBytes(path).startsWith(Foreign));
    }
};

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 3 && (arguments.at(1) == QLatin1String("--alternate") ||
                                  arguments.at(1) == QLatin1String("--append") ||
                                  arguments.at(1) == QLatin1String("--replace") ||
                                  arguments.at(1) == QLatin1String("--concurrent")))
        return RunChild(arguments);
    TestIniFileCrash test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inifile_crash.moc"
