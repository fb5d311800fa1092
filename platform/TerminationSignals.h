// Termination signals (a logout, a kill) turned into an ordinary close of the program.
#pragma once

#include <functional>

// Blocks SIGTERM, SIGINT and SIGHUP in this thread and in every thread made after it, so that
// they are only ever read from the event loop. Call it first in main().
void BlockTerminationSignals();

// Calls quit from the event loop when one of the blocked signals arrives, after marking the
// program as ending. Needs the application object; without a usable signal descriptor the
// signals simply stay blocked.
void WatchTerminationSignals(std::function<void()> quit);

// True once a termination signal has arrived or the application is closing down, so that long
// jobs running nested event loops stop at once.
bool ApplicationTerminating();
void SetApplicationTerminating();
