// When the clock's next tick is due.
// SPDX-License-Identifier: MIT
#include "clock/TickSchedule.h"

int MillisecondsToNextTick(TDateTime now) {
    return 1000 - DecodeTime(now).MilliSecond + TickMargin;
}
