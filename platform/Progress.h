// One long task's progress and stop, shared by the task and what shows it.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>

// The result code of a task the user stopped.
inline constexpr std::int16_t StoppedCode = -1000;

// The task reports counts, a text and a percentage on the thread of this object, which its
// observers follow through Changed; the stop and the pause may be read from any thread, so a task
// working on other threads obeys them too. A pause stands while the user is asked whether to
// stop: the task waits, and a stop ends the pause. A task on the window thread may instead have
// the object let waiting events run at each report.
class TProgress : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A new task: no stop, no pause, nothing counted.
    void Reset();

    void RequestStop();
    bool StopRequested() const { return FStop.load(std::memory_order_acquire); }
    void SetPaused(bool paused);
    bool Paused() const { return FPaused.load(std::memory_order_acquire); }

    // At each report from now on, the observers having heard of it, waiting events run, so that
    // the window and the stop answer during the task; a program that is ending stops the task.
    void SetRunsEvents(bool runs) { FRunsEvents = runs; }

    void Add(std::int64_t count, const QString& text = QString());
    void SetPercent(int percent);
    std::int64_t Count() const { return FCount; }
    QString Text() const { return FText; }
    int Percent() const { return FPercent; }

Q_SIGNALS:
    void Changed();

private:
    void Reported();

    std::atomic<bool> FStop{false};
    std::atomic<bool> FPaused{false};
    std::int64_t FCount = 0;
    QString FText;
    int FPercent = 0;
    bool FRunsEvents = false;
};
