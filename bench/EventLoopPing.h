// The longest time the event loop gives no turn while a task runs: a timer asks every few
// milliseconds, and the widest gap between its turns is the moment the window did not answer.
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

class TEventLoopPing {
public:
    TEventLoopPing() {
        Since.start();
        Ping.setInterval(2);
        Ping.callOnTimeout([this] { Longest = std::max(Longest, Since.restart()); });
        Ping.start();
    }
    // Counting the gap up to now.
    qint64 LongestMs() const { return std::max(Longest, Since.elapsed()); }

private:
    QTimer Ping;
    QElapsedTimer Since;
    qint64 Longest = 0;
};
