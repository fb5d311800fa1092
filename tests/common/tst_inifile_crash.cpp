// Tests of the settings file under writers that are killed mid-pass and writers that run at once.
// The test program re-runs itself as those writers.
#include "common/IniFile.h"
#include "platform/Exceptions.h"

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

int RunChild(const QStringList& arguments) {
    try {
        if (arguments.at(1) == QLatin1String("--alternate"))
            return RunAlternatingWriter(arguments.at(2));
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
        {
            QFile seed(path);
            QVERIFY(seed.open(QIODevice::WriteOnly));
            seed.write(Foreign);
        }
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
        {
            QFile seed(path);
            QVERIFY(seed.open(QIODevice::WriteOnly));
            seed.write(Foreign);
        }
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
};

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 3 && (arguments.at(1) == QLatin1String("--alternate") ||
                                  arguments.at(1) == QLatin1String("--concurrent")))
        return RunChild(arguments);
    TestIniFileCrash test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inifile_crash.moc"
