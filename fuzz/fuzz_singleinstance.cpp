// libFuzzer target: what a peer sends to the running program's single-instance socket. The first
// input byte splits the rest into the pieces the peer sends them in; the service must answer
// exactly the known requests, hand on each once, drop everything else, and keep serving.
// SPDX-License-Identifier: MIT
#include "platform/SingleInstance.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

struct TService {
    int Argc = 1;
    char Name[8] = "pxclock";
    char* Argv[2] = {Name, nullptr};
    QCoreApplication Application{Argc, Argv};
    QTemporaryDir Directory;
    TSingleInstance Instance{QStringLiteral("fuzz"), Directory.path(),
                             TInstanceWaits{200, 200, 200}};
    int Raises = 0;
    QList<TStartRequest> Opened;

    TService() {
        Check(Directory.isValid() && Instance.Claim() == irFirst);
        QObject::connect(&Instance, &TSingleInstance::RaiseRequested, [this] { ++Raises; });
        QObject::connect(&Instance, &TSingleInstance::OpenRequested,
                         [this](TStartRequest request) { Opened.append(request); });
    }
};

int Connect(const QString& path) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    Check(socket >= 0 && name.size() < qsizetype(sizeof address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    Check(::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
    return socket;
}

// Runs the service's events until the socket has something to read or has been closed.
void Serve(int socket, int milliseconds) {
    for (int waited = 0; waited < milliseconds; ++waited) {
        QCoreApplication::processEvents();
        pollfd entry{socket, POLLIN, 0};
        if (::poll(&entry, 1, 1) > 0)
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TService service;
    if (size == 0 || size > 4096)
        return 0;
    const QByteArray sent(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const int pieces = data[0] % 4 + 1;

    const int raisesBefore = service.Raises;
    const qsizetype openedBefore = service.Opened.size();
    const int socket = Connect(service.Instance.SocketPath());
    const qsizetype step = sent.size() / pieces + 1;
    for (qsizetype at = 0; at < sent.size(); at += step) {
        // A peer that is dropped early cannot send the rest.
        if (::send(socket, sent.constData() + at, size_t(std::min(step, sent.size() - at)),
                   MSG_NOSIGNAL) < 0)
            break;
        QCoreApplication::processEvents();
    }
    ::shutdown(socket, SHUT_WR);
    Serve(socket, 1000);
    char answer[16];
    const ssize_t received = ::recv(socket, answer, sizeof answer, MSG_DONTWAIT);
    ::close(socket);
    QCoreApplication::processEvents();

    // What the service reads: one line of at most 64 bytes.
    const qsizetype end = sent.left(64).indexOf('\n');
    const std::optional<TStartRequest> request =
        end < 0 ? std::nullopt : RequestOfLine(sent.left(end + 1));
    Check((received == 3 && QByteArray(answer, 3) == "ok\n") == request.has_value());
    Check(service.Raises == raisesBefore + (request ? 1 : 0));
    const bool opens = request && *request != srRaise;
    Check(service.Opened.size() == openedBefore + (opens ? 1 : 0));
    Check(!opens || service.Opened.last() == *request);
    return 0;
}
