// The single-instance service: lock, local socket, and the one request a later start may send.
#include "platform/SingleInstance.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");
const QByteArray RaiseAnswer = QByteArrayLiteral("ok\n");
// A peer gets one short line and a second to send it, so no peer can hold memory or a connection.
constexpr qint64 MaxLineLength = 64;
constexpr int PeerTimeoutMs = 1000;
constexpr int AnswerWaitMs = 2000;
// The first instance may be starting up or shutting down; give it that long to answer or to
// free the lock.
constexpr int ClaimWaitMs = 3000;
constexpr int RetryPauseMs = 100;

int Remaining(const QDeadlineTimer& deadline) {
    return int(deadline.remainingTime());
}

QString ServiceFile(const QString& directory, const QString& name, QLatin1String suffix) {
    return directory.isEmpty() ? QString() : directory + QLatin1Char('/') + name + suffix;
}

void DropPeer(QLocalSocket* peer) {
    peer->abort();
    peer->deleteLater();
}

} // namespace

bool OwnerOnlyDirectory(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
}

bool MakeOwnerOnlyDirectory(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    // The umask may have taken bits of a directory we have just made; only then is it ours to set.
    if (::mkdir(encoded.constData(), 0700) == 0)
        ::chmod(encoded.constData(), 0700);
    return OwnerOnlyDirectory(path);
}

QString InstanceDirectory() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (OwnerOnlyDirectory(runtime))
        return runtime;
    const QString fallback = QStringLiteral("/tmp/pxclock-%1").arg(::geteuid());
    return MakeOwnerOnlyDirectory(fallback) ? fallback : QString();
}

bool PeerAllowed(qintptr socketDescriptor, uid_t expectedUid) {
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return length == sizeof credentials && credentials.uid == expectedUid;
}

TSingleInstance::TSingleInstance(const QString& name, const QString& directory, QObject* parent)
    : QObject(parent)
    , Name(name)
    , Directory(directory.isEmpty() ? InstanceDirectory() : directory)
    , Lock(ServiceFile(Directory, name, QLatin1String(".lock"))) {
    // A live holder keeps the lock however old it is; only a dead holder's lock is stale.
    Lock.setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance() {
    // The socket goes before the lock: once the lock is free a new first instance may already
    // be listening on the same path.
    if (Server)
        Server->close();
    Lock.unlock();
}

QString TSingleInstance::LockPath() const {
    return Lock.fileName();
}

QString TSingleInstance::SocketPath() const {
    return ServiceFile(Directory, Name, QLatin1String(".socket"));
}

TInstanceRole TSingleInstance::Claim() {
    if (Directory.isEmpty())
        return RunAlone(QStringLiteral("no private runtime directory"));
    const QDeadlineTimer deadline(ClaimWaitMs);
    for (;;) {
        if (Lock.tryLock(0))
            return BecomeFirst();
        if (Lock.error() != QLockFile::LockFailedError)
            return RunAlone(QStringLiteral("cannot create the lock file \"%1\"").arg(LockPath()));
        if (AskFirstToRaise(deadline) || deadline.hasExpired())
            return irSecond;
        QThread::msleep(qMin(RetryPauseMs, Remaining(deadline)));
    }
}

TInstanceRole TSingleInstance::BecomeFirst() {
    QFile::setPermissions(LockPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Holding the lock, any socket left here belongs to an instance that is gone.
    QLocalServer::removeServer(SocketPath());
    Server = new QLocalServer(this);
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(Server, &QLocalServer::newConnection, this, &TSingleInstance::AcceptPeers);
    if (!Server->listen(SocketPath()))
        return RunAlone(QStringLiteral("cannot listen on \"%1\"").arg(SocketPath()));
    return irFirst;
}

bool TSingleInstance::AskFirstToRaise(const QDeadlineTimer& deadline) const {
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(Remaining(deadline)))
        return false;
    socket.write(RaiseRequest);
    socket.flush();
    const QDeadlineTimer answerDeadline(qMin(AnswerWaitMs, Remaining(deadline)));
    while (!socket.canReadLine() && socket.bytesAvailable() < MaxLineLength) {
        if (!socket.waitForReadyRead(Remaining(answerDeadline)))
            return false;
    }
    return socket.readLine(MaxLineLength) == RaiseAnswer;
}

TInstanceRole TSingleInstance::RunAlone(const QString& reason) const {
    std::fprintf(stderr, "%s: %s; running without the single-instance service\n", qPrintable(Name),
                 qPrintable(reason));
    return irAlone;
}

void TSingleInstance::AcceptPeers() {
    while (QLocalSocket* peer = Server->nextPendingConnection())
        ServePeer(peer);
}

void TSingleInstance::ServePeer(QLocalSocket* peer) {
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    if (!PeerAllowed(peer->socketDescriptor(), ::geteuid())) {
        DropPeer(peer);
        return;
    }
    peer->setReadBufferSize(MaxLineLength);
    auto* timeout = new QTimer(peer);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, peer, [peer] { DropPeer(peer); });
    timeout->start(PeerTimeoutMs);
    connect(peer, &QLocalSocket::readyRead, this, [this, peer] { ReadRequest(peer); });
    ReadRequest(peer);
}

void TSingleInstance::ReadRequest(QLocalSocket* peer) {
    if (!peer->canReadLine()) {
        if (peer->bytesAvailable() >= MaxLineLength)
            DropPeer(peer);
        return;
    }
    disconnect(peer, &QLocalSocket::readyRead, this, nullptr);
    if (peer->readLine(MaxLineLength + 1) != RaiseRequest) {
        DropPeer(peer);
        return;
    }
    peer->write(RaiseAnswer);
    peer->disconnectFromServer();
    Q_EMIT RaiseRequested();
}
