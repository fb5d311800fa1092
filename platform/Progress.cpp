// One long task's progress and stop.
// SPDX-License-Identifier: MIT
#include "platform/Progress.h"

#include "platform/TerminationSignals.h"

#include <QCoreApplication>

// Keeps a task's counts beside its atomic stop and pause flags; Add and SetPercent store their
// values, then go through Reported to tell observers.
void TProgress::Reset() {
    FStop.store(false, std::memory_order_release);
    FPaused.store(false, std::memory_order_release);
    FCount = 0;
    FText.clear();
    FPercent = 0;
}

void TProgress::RequestStop() {
    FStop.store(true, std::memory_order_release);
    FPaused.store(false, std::memory_order_release);
}

void TProgress::SetPaused(bool paused) {
    // Once a stop is requested, a pause is stored as false, so it cannot hold up the stopping
    // task.
    FPaused.store(paused && !StopRequested(), std::memory_order_release);
}

void TProgress::Add(std::int64_t count, const QString& text) {
    FCount += count;
    if (!text.isEmpty())
        FText = text;
    Reported();
}

void TProgress::SetPercent(int percent) {
    FPercent = percent;
    Reported();
}

void TProgress::Reported() {
    Q_EMIT Changed();
    if (!FRunsEvents)
        return;
    if (!ApplicationTerminating())
        QCoreApplication::processEvents();
    // Asked again because termination may begin while the events above run.
    if (ApplicationTerminating())
        RequestStop();
}
