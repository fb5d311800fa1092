// Termination signals (a logout, a kill) turned into an ordinary close of the program.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

// Call it on the first line of main(). Blocks SIGTERM, SIGINT and SIGHUP in this thread and in
// every thread made after it, and waits for them on a thread of its own: until
// WatchTerminationSignals is called, and again once the application object is gone, one of them
// ends the program at once as it would have unblocked.
void BlockTerminationSignals();

// From now on calls quit from the event loop when one of the blocked signals arrives, after
// marking the program as ending; an empty quit hands the signals back to ending the program at
// once. Needs the application object.
void WatchTerminationSignals(std::function<void()> quit);

// True once a termination signal has arrived or the application is closing down, so that long
// jobs running nested event loops stop at once.
bool ApplicationTerminating();
void SetApplicationTerminating();
