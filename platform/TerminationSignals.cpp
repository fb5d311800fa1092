// Termination signals waited for on a thread of their own and handed to the event loop.
// SPDX-License-Identifier: MIT
#include "platform/TerminationSignals.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

// Turns SIGTERM, SIGINT and SIGHUP into an ordinary callback on the event loop.
// BlockTerminationSignals must run before other threads start, since they inherit its mask;
// WatchTerminationSignals needs the application object, which owns the notifier.
bool Terminating = false;

// What a signal does, set from the main thread and read by the waiting one.
std::mutex WatchLock;
std::function<void()> Quit;

sigset_t TerminationSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

// The signal's own action, which for these three ends the process.
[[noreturn]] void EndBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(signal);
    std::_Exit(128 + signal);
}

void WaitForSignals(sigset_t set) {
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0)
            continue;
        const std::lock_guard guard(WatchLock);
        if (!Quit)
            EndBySignal(signal);
        // Posting to the application is safe from any thread while it exists, which the lock
        // ensures: it clears Quit before the application goes.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [quit = Quit] {
                SetApplicationTerminating();
                quit();
            },
            Qt::QueuedConnection);
    }
}

void StopWatching() {
    const std::lock_guard guard(WatchLock);
    Quit = nullptr;
}

} // namespace

void BlockTerminationSignals() {
    const sigset_t set = TerminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(WaitForSignals, set).detach();
}

void WatchTerminationSignals(std::function<void()> quit) {
    {
        const std::lock_guard guard(WatchLock);
        Quit = std::move(quit);
    }
    qAddPostRoutine(StopWatching);
}

bool ApplicationTerminating() {
    return Terminating || QCoreApplication::closingDown();
}

void SetApplicationTerminating() {
    Terminating = true;
}
