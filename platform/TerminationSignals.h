// Termination signals (a logout, a kill) turned into an ordinary close of the program, and the
// flag that tells long work the program is ending.
#pragma once

#include <functional>

// Blocks SIGTERM, SIGINT and SIGHUP in this thread and in every thread made after it, so that
// they are only ever read from the event loop. Call it first in main().
void BlockTerminationSignals();

// Calls quit from the event loop when one of the blocked signals arrives. Needs the application
// object; without a usable signal descriptor the signals simply stay blocked.
void WatchTerminationSignals(std::function<void()> quit);

// Set once the program has begun to end: a termination signal, the session ending or the clock
// closing. Work that lets events run in its middle (a picture load) stops when it sees it.
void SetApplicationTerminating();
bool ApplicationTerminating();
