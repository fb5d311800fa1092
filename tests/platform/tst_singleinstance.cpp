// Tests of the single-instance service: who is first, raising, stale locks, peers, directories.
// SPDX-License-Identifier: MIT
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Never the real clock's name, so a running clock is left alone.
const QString ServiceName =
    QStringLiteral("pxclock-test-%1").arg(QCoreApplication::applicationPid());

// Enough for a peer in this process to answer, short enough that the waits that run out do not
// hold up the suite.
const TInstanceWaits ShortWaits{.Peer = 250, .Answer = 250, .Claim = 400};

// A directory name that leaves no room for the socket name in a socket address.
const QString LongName(sizeof(sockaddr_un::sun_path), QLatin1Char('d'));

// These words are what a child prints and the tests compare, so a change here must be matched in
// the expected outputs.
const char* RoleWord(TInstanceRole role) {
    switch (role) {
    case irFirst:
        return "first";
    case irSecond:
        return "second";
    case irAlone:
        return "alone";
    }
    // Reached only by a value outside the three cases, as each of them returns.
    return "";
}

// Zeroing the structure and copying at most one byte less than sun_path holds keeps the path
// terminated. A longer path is cut, not written past the end.
sockaddr_un AddressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(),
                qMin(encoded.size(), qsizetype(sizeof address.sun_path - 1)));
    return address;
}

// A bare listening socket standing in for another instance: it takes connections into its
// backlog and never answers them.
class TRawListener {
public:
    TRawListener() = default;
    // Not copyable, because two owners of one descriptor would both close it and remove the file.
    TRawListener(const TRawListener&) = delete;
    TRawListener& operator=(const TRawListener&) = delete;
    ~TRawListener() { Close(); }

    bool Listen(const QString& path) {
        Path = QFile::encodeName(path);
        Socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = AddressOf(path);
        // The order is fixed: bind makes the socket file, and listen lets the kernel complete
        // connections into the backlog. A client can therefore connect although nobody calls
        // accept. A failing step stops the chain.
        return Socket >= 0 &&
               ::bind(Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
               ::listen(Socket, 8) == 0;
    }
    void Close() {
        // Makes a second call harmless: RunQuitter closes the listener by hand and the destructor
        // calls Close again. Closing a Unix socket leaves its file behind, hence the unlink as
        // well.
        if (Socket < 0)
            return;
        ::close(Socket);
        ::unlink(Path.constData());
        Socket = -1;
    }
    int Descriptor() const { return Socket; }

private:
    QByteArray Path;
    int Socket = -1;
};

// A client that sends its request as fast as the service takes it and keeps what comes back
// until the service ends the connection.
class TRawClient {
public:
    // The socket does not block, because client and service share one thread and a blocking call
    // here would keep the service from ever answering.
    TRawClient(const QString& path, const QByteArray& request)
        : Socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
        , Pending(request)
        , Reader(Socket, QSocketNotifier::Read)
        , Writer(Socket, QSocketNotifier::Write) {
        const sockaddr_un address = AddressOf(path);
        // Connecting to a listening Unix socket completes at once when the backlog has room, so
        // the result is final here and needs no later notification.
        Connected =
            ::connect(Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        QObject::connect(&Reader, &QSocketNotifier::activated, &Reader, [this] { Read(); });
        QObject::connect(&Writer, &QSocketNotifier::activated, &Writer, [this] { Write(); });
        // An idle socket is writable all the time, so a writer enabled with nothing to send would
        // fire without end. The silent-peer row has such an empty request.
        Writer.setEnabled(Connected && !Pending.isEmpty());
        Reader.setEnabled(Connected);
    }
    TRawClient(const TRawClient&) = delete;
    TRawClient& operator=(const TRawClient&) = delete;
    ~TRawClient() {
        // The notifiers go off before the descriptor is closed. As members they are destroyed
        // after this body and would otherwise still watch a closed or reused number.
        Reader.setEnabled(false);
        Writer.setEnabled(false);
        ::close(Socket);
    }

    bool Connected = false;
    // Set by Finish at the end of the stream or on an error. The tests wait for it before they
    // look at Received.
    bool Closed = false;
    QByteArray Received;

private:
    void Read() {
        char chunk[256];
        // One chunk per activation is enough, since the notifier fires again while bytes remain. A
        // count of 0 is the orderly end of the stream, while EAGAIN and EINTR just mean to wait
        // for the next activation.
        const ssize_t count = ::recv(Socket, chunk, sizeof chunk, 0);
        if (count > 0)
            Received.append(chunk, count);
        else if (count == 0 || (errno != EAGAIN && errno != EINTR))
            Finish();
    }
    void Write() {
        // The service may end the connection while a long request is still on its way.
        // MSG_NOSIGNAL turns that into an error that leads to Finish, where SIGPIPE would kill the
        // test program.
        const ssize_t sent =
            ::send(Socket, Pending.constData(), size_t(Pending.size()), MSG_NOSIGNAL);
        // A send may take just a part, so the rest stays in Pending for the next activation.
        if (sent > 0)
            Pending.remove(0, sent);
        else if (errno != EAGAIN && errno != EINTR)
            Finish();
        if (Pending.isEmpty())
            Writer.setEnabled(false);
    }
    // Leaves the descriptor open for the destructor to close, and keeps what was received.
    void Finish() {
        Reader.setEnabled(false);
        Writer.setEnabled(false);
        Closed = true;
    }

    // Declared before the notifiers, because members are initialised in the order of declaration
    // and both notifiers are built from this descriptor.
    int Socket;
    QByteArray Pending;
    QSocketNotifier Reader;
    QSocketNotifier Writer;
};

// Child process: claims in the directory, prints its role and, as the first, every raise request.
int RunPeer(const QString& directory, const QString& name) {
    TSingleInstance instance(name, directory);
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, [] {
        std::printf("raise\n");
        std::fflush(stdout);
    });
    const TInstanceRole role = instance.Claim();
    std::printf("%s\n", RoleWord(role));
    std::fflush(stdout);
    // The first has to run an event loop to serve the others, and does so until it is killed. The
    // other roles have nothing left to do and end with 0.
    return role == irFirst ? QCoreApplication::exec() : 0;
}

// Child process: a first instance that is shutting down. It holds the lock and listens, and on the
// first connection frees both and ends without an answer.
int RunQuitter(const QString& directory, const QString& name) {
    // Used for its paths alone; it never claims, so lock and socket are made by hand below.
    const TSingleInstance paths(name, directory);
    QLockFile lock(paths.LockPath());
    TRawListener server;
    // The lock comes first, as with a real owner, and tryLock(0) does not wait. If either step
    // fails, the child ends with 2 and never prints its line.
    if (!lock.tryLock(0) || !server.Listen(paths.SocketPath()))
        return 2;
    // A listening socket becomes readable when a connection waits, so the notifier fires without
    // an accept.
    QSocketNotifier incoming(server.Descriptor(), QSocketNotifier::Read);
    QObject::connect(&incoming, &QSocketNotifier::activated, [&] {
        incoming.setEnabled(false);
        // The socket goes before the lock. Whoever gets the lock next then finds the path free,
        // and its new socket file cannot be removed from here.
        server.Close();
        lock.unlock();
        QCoreApplication::exit(0);
    });
    // Printed once lock and socket are both in place, so the parent cannot claim too early.
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// lstat looks at a symbolic link itself and not at its target, which the link row of
// privateDirectory needs. A missing path gives 0, which matches no file type.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode;
}

} // namespace

// Where two instances must be separate processes, the tests start this same program as a child,
// told by its arguments which role to play. Each test works in its own temporary directory, apart
// from those about the directory under /tmp.
class TestSingleInstance : public QObject {
    Q_OBJECT

    // Starts this test program as a child in one of its child roles.
    void StartChild(QProcess& child, const char* role, const QString& directory) {
        // The name is handed over because it contains the process number: the child's own
        // ServiceName would differ and the two would never meet.
        child.start(QCoreApplication::applicationFilePath(),
                    {QLatin1String(role), directory, ServiceName});
        QVERIFY(child.waitForStarted());
    }
    QByteArray ReadLine(QProcess& child) {
        // Waits for a whole line, and gives up when the child ends or stays quiet for ten seconds.
        // This does not run the event loop, so it suits children that need no answer from this
        // process.
        while (!child.canReadLine() && child.waitForReadyRead(10000)) {
        }
        return child.readLine();
    }
    QByteArray Run(QProcess& child, const char* role, const QString& directory) {
        StartChild(child, role, directory);
        // The first instance may be this process, so its event loop must keep running.
        QSignalSpy finished(&child, &QProcess::finished);
        // On a timeout the text becomes the result, so the caller's comparison fails and shows the
        // reason.
        if (!finished.wait(20000))
            return "child did not finish";
        return child.readAllStandardOutput();
    }

    QString SavedRuntimeDir;

private Q_SLOTS:
    void initTestCase() { SavedRuntimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR"); }
    // Runs after every test, so one that changes or unsets the variable does not redirect the
    // next.
    void cleanup() { qputenv("XDG_RUNTIME_DIR", SavedRuntimeDir.toLocal8Bit()); }

    void firstIsRaisedBySecond() {
        QTemporaryDir directory;
        {
            TSingleInstance first(ServiceName, directory.path());
            QCOMPARE(first.Claim(), irFirst);
            QSignalSpy raised(&first, &TSingleInstance::RaiseRequested);

            QProcess second;
            QCOMPARE(Run(second, "--peer", directory.path()), QByteArray("second\n"));
            QCOMPARE(second.exitCode(), 0);
            QCOMPARE(raised.count(), 1);
            // The second has ended by now and must not have taken the files of the first with it.
            QVERIFY(QFile::exists(first.SocketPath()));
            QVERIFY(QFile::exists(first.LockPath()));
        }
        // Once the first is gone the directory must be empty. The Hidden and System flags matter:
        // without System the listing would leave out a socket.
        QCOMPARE(
            QDir(directory.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList());
    }

    void lockAndSocketAreOwnerOnly() {
        QTemporaryDir directory;
        TSingleInstance first(ServiceName, directory.path());
        QCOMPARE(first.Claim(), irFirst);
        QVERIFY(S_ISSOCK(ModeOf(first.SocketPath())));
        // 077 selects the bits of group and others: 0600 gives 0 and passes, 0644 gives 044 and
        // fails.
        QCOMPARE(ModeOf(first.SocketPath()) & 077, mode_t(0));
        QVERIFY(S_ISREG(ModeOf(first.LockPath())));
        QCOMPARE(ModeOf(first.LockPath()) & 077, mode_t(0));
    }

    void killedFirstIsReplacedAtOnce() {
        QTemporaryDir directory;
        QProcess killed;
        StartChild(killed, "--peer", directory.path());
        // Waiting for this line makes sure that the child holds lock and socket before it is
        // killed.
        QCOMPARE(ReadLine(killed), QByteArray("first\n"));
        killed.kill();
        QVERIFY(killed.waitForFinished());
        QCOMPARE(killed.exitStatus(), QProcess::CrashExit);

        TSingleInstance next(ServiceName, directory.path());
        // A killed process runs no destructors, so both files are still there. Claim has to get
        // past the old lock and the dead socket.
        QVERIFY(QFile::exists(next.LockPath()));
        QVERIFY(QFile::exists(next.SocketPath()));
        QCOMPARE(next.Claim(), irFirst);

        // Being first is not enough: a second instance must also reach the new socket under the
        // old path.
        QSignalSpy raised(&next, &TSingleInstance::RaiseRequested);
        QProcess second;
        QCOMPARE(Run(second, "--peer", directory.path()), QByteArray("second\n"));
        QCOMPARE(raised.count(), 1);
    }

    void firstShuttingDownHandsOver() {
        QTemporaryDir directory;
        QProcess quitter;
        StartChild(quitter, "--quitter", directory.path());
        QCOMPARE(ReadLine(quitter), QByteArray("ready\n"));

        TSingleInstance next(ServiceName, directory.path());
        // The quitter frees its lock on the first connection, so Claim must begin as a second,
        // lose the connection without an answer, and then take the lock after all. The exit code 0
        // below shows that the connection was made.
        QCOMPARE(next.Claim(), irFirst);
        QVERIFY(quitter.waitForFinished());
        QCOMPARE(quitter.exitCode(), 0);
        QVERIFY(S_ISSOCK(ModeOf(next.SocketPath())));
    }

    void heldLockWithoutAnswer_data() {
        QTest::addColumn<bool>("listening");
        QTest::newRow("no-socket") << false;
        QTest::newRow("listener-that-never-answers") << true;
    }
    void heldLockWithoutAnswer() {
        QFETCH(bool, listening);
        QTemporaryDir directory;
        TSingleInstance late(ServiceName, directory.path(), ShortWaits);
        QLockFile holder(late.LockPath());
        QVERIFY(holder.tryLock(0));
        // This thread is blocked in Claim, so the listener accepts but never answers.
        TRawListener silent;
        if (listening)
            QVERIFY(silent.Listen(late.SocketPath()));

        // A held lock means that another instance exists, even if it does not answer, so the
        // result is second and neither first nor alone.
        QCOMPARE(late.Claim(), irSecond);
        // The late instance must not make a socket of its own, nor remove that of the listener.
        QCOMPARE(QFile::exists(late.SocketPath()), listening);
        QVERIFY(holder.isLocked());
    }

    void requests_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("raises");
        // The dialogs asked to open, as request numbers.
        QTest::addColumn<QList<int>>("opened");
        const QByteArray ok("ok\n");
        const QList<int> none;
        QTest::newRow("raise") << QByteArray("raise\n") << ok << 1 << none;
        QTest::newRow("alarm") << QByteArray("alarm\n") << ok << 1 << QList<int>{srAlarm};
        QTest::newRow("preferences")
            << QByteArray("preferences\n") << ok << 1 << QList<int>{srPreferences};
        // Whatever follows the first line is ignored: one answer, one raise and one dialog,
        // although two valid requests were sent.
        QTest::newRow("one-request-per-connection")
            << QByteArray("alarm\npreferences\n") << ok << 1 << QList<int>{srAlarm};
        QTest::newRow("unknown-request") << QByteArray("quit\n") << QByteArray() << 0 << none;
        QTest::newRow("request-in-capitals") << QByteArray("ALARM\n") << QByteArray() << 0 << none;
        QTest::newRow("request-with-an-argument")
            << QByteArray("alarm now\n") << QByteArray() << 0 << none;
        QTest::newRow("raise-with-carriage-return")
            << QByteArray("raise\r\n") << QByteArray() << 0 << none;
        // A megabyte without a line end: the service has to give up on the line and close, not
        // collect it without limit.
        QTest::newRow("overlong-line") << QByteArray(1 << 20, 'x') << QByteArray() << 0 << none;
        // A known word without its line end is no request, as more could follow.
        QTest::newRow("unfinished-line") << QByteArray("alarm") << QByteArray() << 0 << none;
        QTest::newRow("silent-peer") << QByteArray() << QByteArray() << 0 << none;
    }
    void requests() {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        QFETCH(int, raises);
        QFETCH(QList<int>, opened);
        QTemporaryDir directory;
        // The short waits keep those rows quick in which the client never completes a line and the
        // service has to run out of patience.
        TSingleInstance first(ServiceName, directory.path(), ShortWaits);
        QCOMPARE(first.Claim(), irFirst);
        QSignalSpy raised(&first, &TSingleInstance::RaiseRequested);
        QList<int> openRequests;
        connect(&first, &TSingleInstance::OpenRequested, this, [&](TStartRequest request) {
            // The program comes to the front before its dialog opens.
            QCOMPARE(raised.count(), 1);
            openRequests.append(request);
        });

        TRawClient client(first.SocketPath(), request);
        QVERIFY(client.Connected);
        // The macro keeps the event loop turning, which both sides need, as they live in this
        // thread. Once the connection has ended, the counts below are final.
        QTRY_VERIFY_WITH_TIMEOUT(client.Closed, 10000);
        QCOMPARE(client.Received, answer);
        QCOMPARE(raised.count(), raises);
        QCOMPARE(openRequests, opened);
    }

    void peerCredentials_data() {
        QTest::addColumn<int>("uidOffset");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("same-user") << 0 << true;
        QTest::newRow("other-user") << 1 << false;
    }
    void peerCredentials() {
        QFETCH(int, uidOffset);
        QFETCH(bool, allowed);
        int pair[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        // Both ends belong to this process, so the peer has its effective user number. Adding 1 to
        // the expected number plays another user without needing one.
        QCOMPARE(PeerAllowed(pair[0], ::geteuid() + uidOffset), allowed);
        ::close(pair[0]);
        ::close(pair[1]);
        // The descriptor is closed by now, so no credentials can be read, and that must count as
        // refusal.
        QVERIFY(!PeerAllowed(pair[0], ::geteuid()));
    }

    void privateDirectory_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<int>("modeAfter");
        QTest::newRow("missing-is-made-0700") << "missing" << true << 0700;
        QTest::newRow("existing-0700") << "dir-0700" << true << 0700;
        // Too open a directory is refused and keeps its mode; it is not tightened behind the
        // owner's back.
        QTest::newRow("group-accessible-left-alone") << "dir-0750" << false << 0750;
        // Refused although its target would pass. 0777 is the mode that Linux reports for the link
        // itself.
        QTest::newRow("symlink-to-own-dir") << "link" << false << 0777;
        QTest::newRow("plain-file") << "file" << false << 0600;
    }
    void privateDirectory() {
        QFETCH(QString, entry);
        QFETCH(bool, usable);
        QFETCH(int, modeAfter);
        QTemporaryDir base;
        const QDir dir(base.path());
        QVERIFY(dir.mkdir(QStringLiteral("dir-0700")));
        QVERIFY(dir.mkdir(QStringLiteral("dir-0750")));
        // Set by chmod because the mode that mkdir gives depends on the umask.
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath("dir-0700")).constData(), 0700), 0);
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath("dir-0750")).constData(), 0750), 0);
        QVERIFY(QFile::link(dir.filePath("dir-0700"), dir.filePath("link")));
        QFile file(dir.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));

        QCOMPARE(MakeOwnerOnlyDirectory(dir.filePath(entry)), usable);
        // 07777 drops the file type and keeps the permissions with the set-id and sticky bits, so
        // an unexpected special bit fails too.
        QCOMPARE(int(ModeOf(dir.filePath(entry)) & 07777), modeAfter);
    }

    void directoryChoice_data() {
        QTest::addColumn<QString>("runtimeMode");
        QTest::addColumn<bool>("runtimeUsed");
        QTest::newRow("runtime-dir-owner-only") << "0700" << true;
        QTest::newRow("runtime-dir-open-to-others") << "0755" << false;
        QTest::newRow("runtime-dir-missing") << "missing" << false;
        QTest::newRow("runtime-dir-unset") << "unset" << false;
    }
    void directoryChoice() {
        QFETCH(QString, runtimeMode);
        QFETCH(bool, runtimeUsed);
        QTemporaryDir runtime;
        // QTemporaryDir makes its directory for the owner alone, so the other modes have to be set
        // below. They are read in base 8, "0755" being 493.
        QString runtimePath = runtime.path();
        if (runtimeMode == u"missing")
            runtimePath += u"/missing";
        else if (runtimeMode != u"unset")
            QCOMPARE(
                ::chmod(QFile::encodeName(runtimePath).constData(), runtimeMode.toUInt(nullptr, 8)),
                0);
        if (runtimeMode == u"unset")
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimePath));

        const QString fallback = QStringLiteral("/tmp/pxclock-%1").arg(::geteuid());
        QCOMPARE(InstanceDirectory(), runtimeUsed ? runtimePath : fallback);
        // By the time the fallback is returned it must exist and be closed to others, as the
        // caller puts its files straight into it.
        if (!runtimeUsed)
            QVERIFY(OwnerOnlyDirectory(fallback));
    }

    void fallbackDirectoryServes() {
        // This leads to the real directory under /tmp, which a running clock may use as well. The
        // process number in ServiceName keeps the files apart.
        qunsetenv("XDG_RUNTIME_DIR");
        QString lockPath;
        QString socketPath;
        {
            TSingleInstance first(ServiceName);
            lockPath = first.LockPath();
            socketPath = first.SocketPath();
            QCOMPARE(lockPath,
                     QStringLiteral("/tmp/pxclock-%1/%2.lock").arg(::geteuid()).arg(ServiceName));
            QCOMPARE(first.Claim(), irFirst);
            QVERIFY(QFile::exists(socketPath));
        }
        // Lock and socket go with the instance, while nothing is said of the directory, which
        // others may share.
        QVERIFY(!QFile::exists(lockPath));
        QVERIFY(!QFile::exists(socketPath));
    }

    void noServiceWithoutUsableDirectory_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("missing-directory") << "missing";
        QTest::newRow("not-a-directory") << "file";
        QTest::newRow("read-only-directory") << "read-only";
        // The name is as long as the whole address field, so every path below it is too long, yet
        // the directory itself can be made.
        QTest::newRow("socket-path-too-long") << LongName;
    }
    void noServiceWithoutUsableDirectory() {
        QFETCH(QString, entry);
        if (entry == u"read-only" && ::geteuid() == 0)
            QSKIP("root writes into read-only directories");
        QTemporaryDir base;
        const QDir dir(base.path());
        QFile file(dir.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(dir.mkdir(QStringLiteral("read-only")));
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath("read-only")).constData(), 0500), 0);
        QVERIFY(dir.mkdir(LongName));

        QProcess child;
        // A child is used so that its error output can be read: the program still runs, as alone,
        // and says why in a single line that begins with its name.
        QCOMPARE(Run(child, "--peer", dir.filePath(entry)), QByteArray("alone\n"));
        const QByteArray errors = child.readAllStandardError();
        QCOMPARE(errors.count('\n'), 1);
        QVERIFY(errors.endsWith('\n'));
        QVERIFY(errors.startsWith(ServiceName.toUtf8() + ": "));
    }
};

// Takes the place of QTEST_MAIN because the program is also its own child. The roles are sorted
// out before QTest sees the arguments, and the application object comes first since both roles run
// its event loop.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--peer") == 0)
        return RunPeer(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && qstrcmp(argv[1], "--quitter") == 0)
        return RunQuitter(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
