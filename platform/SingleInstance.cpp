// The single-instance service: lock, local socket, and the requests a later start may send.
// SPDX-License-Identifier: MIT
#include "platform/SingleInstance.h"

#include <QByteArrayView>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

const QByteArray RequestAnswer = QByteArrayLiteral("ok\n");
// One short line is all a peer may send, so no peer can hold memory.
constexpr qsizetype MaxLineLength = 64;
constexpr int RetryPauseMs = 100;

int Remaining(const QDeadlineTimer& deadline) {
    return int(deadline.remainingTime());
}

QString ServiceFile(const QString& directory, const QString& name, QLatin1String suffix) {
    return directory.isEmpty() ? QString() : directory + QLatin1Char('/') + name + suffix;
}

// The first instance binds here and renames the socket into place once it listens.
QString PendingPath(const QString& socketPath) {
    return socketPath + QLatin1String(".new");
}

// False when the path does not fit, with its terminating zero, in a socket address.
bool MakeAddress(const QString& path, sockaddr_un& address) {
    const QByteArray encoded = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || encoded.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, encoded.constData(), encoded.size());
    return true;
}

// An owned descriptor, closed when it goes.
class TDescriptor {
public:
    explicit TDescriptor(int descriptor = -1)
        : Descriptor(descriptor) {}
    TDescriptor(TDescriptor&& other) noexcept
        : Descriptor(std::exchange(other.Descriptor, -1)) {}
    TDescriptor& operator=(TDescriptor&&) = delete;
    ~TDescriptor() {
        if (Descriptor >= 0)
            ::close(Descriptor);
    }

    int Get() const { return Descriptor; }
    explicit operator bool() const { return Descriptor >= 0; }

private:
    int Descriptor;
};

TDescriptor NewSocket() {
    return TDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

// Whether the socket is ready for events, or has failed, before the deadline.
bool WaitFor(int socket, short events, const QDeadlineTimer& deadline) {
    pollfd entry{socket, events, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, Remaining(deadline));
        if (ready >= 0)
            return ready > 0;
        if (errno != EINTR)
            return false;
    }
}

// Sends all of data, waiting for room until the deadline. A peer that has gone is an error
// here, not a SIGPIPE that ends the program.
bool SendAll(int socket, QByteArrayView data, const QDeadlineTimer& deadline) {
    while (!data.isEmpty()) {
        const ssize_t sent = ::send(socket, data.data(), size_t(data.size()), MSG_NOSIGNAL);
        if (sent > 0) {
            data = data.sliced(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) ||
            !WaitFor(socket, POLLOUT, deadline))
            return false;
    }
    return true;
}

// Appends what the socket has to line, never letting it grow past MaxLineLength. False when
// the peer has closed or failed; true also when nothing was waiting.
bool ReadSome(int socket, QByteArray& line) {
    char chunk[MaxLineLength];
    ssize_t count;
    do
        count = ::recv(socket, chunk, size_t(MaxLineLength - line.size()), 0);
    while (count < 0 && errno == EINTR);
    if (count < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK;
    line.append(chunk, count);
    return count > 0;
}

// The line has ended, or may not grow any further.
bool LineDone(const QByteArray& line) {
    return line.contains('\n') || line.size() >= MaxLineLength;
}

// The first line with its newline; empty while there is none.
QByteArray FirstLine(const QByteArray& line) {
    const qsizetype end = line.indexOf('\n');
    return end < 0 ? QByteArray() : line.first(end + 1);
}

// A socket listening at path. It is bound under a temporary name and renamed into place once it
// listens, so a later start finds no socket or one that takes connections, never one half made.
TDescriptor ListenOn(const QString& path) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray pending = QFile::encodeName(PendingPath(path));
    sockaddr_un address;
    if (!MakeAddress(PendingPath(path), address))
        return TDescriptor();
    // Only the lock holder binds here, so a pending socket is one a crash left behind.
    ::unlink(pending.constData());
    TDescriptor socket = NewSocket();
    if (!socket ||
        ::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return TDescriptor();
    if (::chmod(pending.constData(), 0600) != 0 || ::listen(socket.Get(), SOMAXCONN) != 0 ||
        ::rename(pending.constData(), target.constData()) != 0) {
        ::unlink(pending.constData());
        return TDescriptor();
    }
    return socket;
}

// A socket connected to path before the deadline; invalid when nobody takes the connection.
// A full backlog fails at once too, and the caller tries again.
TDescriptor ConnectTo(const QString& path, const QDeadlineTimer& deadline) {
    sockaddr_un address;
    TDescriptor socket = NewSocket();
    if (!socket || !MakeAddress(path, address))
        return TDescriptor();
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return socket;
    // An interrupted connect goes on by itself, like one in progress.
    if (errno != EINPROGRESS && errno != EINTR)
        return TDescriptor();
    int error = 0;
    socklen_t length = sizeof error;
    if (!WaitFor(socket.Get(), POLLOUT, deadline) ||
        ::getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
        return TDescriptor();
    return socket;
}

using TRequestHandler = std::function<void(TStartRequest)>;

// One accepted connection. A known request is answered and handed on; anything else, too much,
// or nothing within the timeout ends the connection.
class TPeer : public QObject {
public:
    TPeer(TDescriptor socket, int timeoutMs, TRequestHandler handle, QObject* parent)
        : QObject(parent)
        , Socket(std::move(socket))
        , Notifier(Socket.Get(), QSocketNotifier::Read)
        , Handle(std::move(handle)) {
        connect(&Notifier, &QSocketNotifier::activated, this, &TPeer::Read);
        QTimer::singleShot(timeoutMs, this, &TPeer::Drop);
    }

private:
    void Read() {
        if (!ReadSome(Socket.Get(), Line))
            return Drop();
        if (!LineDone(Line))
            return;
        // The answer is a few bytes into an empty send buffer, so there is no waiting for room.
        const std::optional<TStartRequest> request = RequestOfLine(FirstLine(Line));
        const bool answered = request && SendAll(Socket.Get(), RequestAnswer, QDeadlineTimer(0));
        Drop();
        if (answered)
            Handle(*request);
    }
    void Drop() {
        Notifier.setEnabled(false);
        deleteLater();
    }

    TDescriptor Socket;
    QSocketNotifier Notifier;
    TRequestHandler Handle;
    QByteArray Line;
};

} // namespace

// The first instance's listening socket and its peers; the socket file goes with it.
class TSingleInstance::TServer : public QObject {
public:
    TServer(TDescriptor listener, const QString& path, int peerTimeoutMs, TRequestHandler handle,
            QObject* parent)
        : QObject(parent)
        , Path(QFile::encodeName(path))
        , PeerTimeoutMs(peerTimeoutMs)
        , Handle(std::move(handle))
        , Listener(std::move(listener))
        , Notifier(Listener.Get(), QSocketNotifier::Read) {
        connect(&Notifier, &QSocketNotifier::activated, this, &TServer::AcceptPeers);
    }
    ~TServer() override { ::unlink(Path.constData()); }

private:
    void AcceptPeers() {
        for (;;) {
            TDescriptor peer(
                ::accept4(Listener.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (!peer) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    PauseAccepting();
                return;
            }
            if (PeerAllowed(peer.Get(), ::geteuid()))
                new TPeer(std::move(peer), PeerTimeoutMs, Handle, this);
        }
    }

    // Out of descriptors or memory the connection stays queued and the notifier would fire at
    // once again; waiting a little keeps that from taking all of a processor.
    void PauseAccepting() {
        Notifier.setEnabled(false);
        QTimer::singleShot(RetryPauseMs, this, [this] { Notifier.setEnabled(true); });
    }

    QByteArray Path;
    int PeerTimeoutMs;
    TRequestHandler Handle;
    TDescriptor Listener;
    QSocketNotifier Notifier;
};

QByteArray RequestLine(TStartRequest request) {
    switch (request) {
    case srAlarm:
        return QByteArrayLiteral("alarm\n");
    case srPreferences:
        return QByteArrayLiteral("preferences\n");
    case srRaise:
        break;
    }
    return QByteArrayLiteral("raise\n");
}

std::optional<TStartRequest> RequestOfLine(const QByteArray& line) {
    for (const TStartRequest request : {srRaise, srAlarm, srPreferences})
        if (line == RequestLine(request))
            return request;
    return std::nullopt;
}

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

TSingleInstance::TSingleInstance(const QString& name, const QString& directory,
                                 const TInstanceWaits& waits, QObject* parent)
    : QObject(parent)
    , Name(name)
    , Directory(directory.isEmpty() ? InstanceDirectory() : directory)
    , Waits(waits)
    , Lock(ServiceFile(Directory, name, QLatin1String(".lock"))) {
    // A live holder keeps the lock however old it is; only a dead holder's lock is stale.
    Lock.setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance() {
    // The socket goes before the lock: once the lock is free a new first instance may already
    // be listening on the same path.
    delete Server;
    Lock.unlock();
}

QString TSingleInstance::LockPath() const {
    return Lock.fileName();
}

QString TSingleInstance::SocketPath() const {
    return ServiceFile(Directory, Name, QLatin1String(".socket"));
}

TInstanceRole TSingleInstance::Claim(TStartRequest request) {
    if (Directory.isEmpty())
        return RunAlone(QStringLiteral("no private runtime directory"));
    // Checked before the lock so that every start decides alike; the pending name is the longer.
    sockaddr_un address;
    if (!MakeAddress(PendingPath(SocketPath()), address))
        return RunAlone(QStringLiteral("the socket path \"%1\" is too long").arg(SocketPath()));
    const QDeadlineTimer deadline(Waits.Claim);
    for (;;) {
        if (Lock.tryLock(0))
            return BecomeFirst();
        if (Lock.error() != QLockFile::LockFailedError)
            return RunAlone(QStringLiteral("cannot create the lock file \"%1\"").arg(LockPath()));
        if (AskFirst(request, deadline) || deadline.hasExpired())
            return irSecond;
        QThread::msleep(qMin(RetryPauseMs, Remaining(deadline)));
    }
}

TInstanceRole TSingleInstance::BecomeFirst() {
    QFile::setPermissions(LockPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Holding the lock, any socket left here belongs to an instance that is gone.
    ::unlink(QFile::encodeName(SocketPath()).constData());
    TDescriptor listener = ListenOn(SocketPath());
    if (!listener)
        return RunAlone(QStringLiteral("cannot listen on \"%1\"").arg(SocketPath()));
    Server = new TServer(
        std::move(listener), SocketPath(), Waits.Peer,
        [this](TStartRequest request) {
            Q_EMIT RaiseRequested();
            if (request != srRaise)
                Q_EMIT OpenRequested(request);
        },
        this);
    return irFirst;
}

bool TSingleInstance::AskFirst(TStartRequest request, const QDeadlineTimer& deadline) const {
    const TDescriptor socket = ConnectTo(SocketPath(), deadline);
    if (!socket || !SendAll(socket.Get(), RequestLine(request), deadline))
        return false;
    const QDeadlineTimer answerDeadline(qMin(Waits.Answer, Remaining(deadline)));
    QByteArray answer;
    while (!LineDone(answer)) {
        if (!WaitFor(socket.Get(), POLLIN, answerDeadline) || !ReadSome(socket.Get(), answer))
            return false;
    }
    return FirstLine(answer) == RequestAnswer;
}

TInstanceRole TSingleInstance::RunAlone(const QString& reason) const {
    std::fprintf(stderr, "%s: %s; running without the single-instance service\n", qPrintable(Name),
                 qPrintable(reason));
    return irAlone;
}
