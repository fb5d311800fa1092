// Termination signals read through a signal descriptor on the event loop.
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// Turns SIGTERM, SIGINT and SIGHUP into an ordinary callback on the event loop.
// BlockTerminationSignals must run before other threads start, since they inherit its mask;
// WatchTerminationSignals needs the application object, which owns the notifier.
bool Terminating = false;

sigset_t TerminationSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

void BlockTerminationSignals() {
    const sigset_t set = TerminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void WatchTerminationSignals(std::function<void()> quit) {
    const sigset_t set = TerminationSet();
    const int fd = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd < 0)
        return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd, quit = std::move(quit)] {
        signalfd_siginfo info;
        // Empties the non-blocking descriptor, so several waiting signals lead to one quit.
        while (read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
            ;
        // Set before quit, so code run by it already sees ApplicationTerminating() return true.
        SetApplicationTerminating();
        quit();
    });
    QObject::connect(notifier, &QObject::destroyed, [fd] { close(fd); });
}

bool ApplicationTerminating() {
    return Terminating || QCoreApplication::closingDown();
}

void SetApplicationTerminating() {
    Terminating = true;
}
