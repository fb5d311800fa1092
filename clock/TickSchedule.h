// When the clock's next tick is due: just after the wall-clock second changes.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DateTime.h"

// The milliseconds a tick's time is taken after the second changes, so that a timer that fires a
// hair early, or a wall clock being slewed, still shows the new second.
inline constexpr int TickMargin = 2;

// Milliseconds from now to TickMargin past the next second; re-reckoned every tick, so that a
// suspend, a loaded machine or a clock change leaves the clock late for one tick at most.
int MillisecondsToNextTick(TDateTime now);
