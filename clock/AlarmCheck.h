// The alarm's rules: when it goes off, on which days, what setting it does to its day, its snooze,
// and the step of each tick that raises it.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DateTime.h"

#include <cstdint>

struct TClockSettings;

// True when the alarm goes off at now: it is on, now's day of the week is one of days (bit 0
// Monday), it has not gone off on now's date, and now's time of day has reached alarmTime. Times
// compare to the millisecond.
bool AlarmDue(bool status, std::uint8_t days, TDateTime triggeredOn, TDateTime alarmTime,
              TDateTime now);

// The day the alarm counts as gone off once it is set at now: none (1 January of year 1) while
// now's time of day is at most alarmTime, so that it can still go off today; else now's date, so
// that it next goes off on its next day.
TDateTime TriggeredOnWhenSet(TDateTime alarmTime, TDateTime now);

// The alarm test of a tick at now. A snoozed alarm rings again at the first tick at or after its
// time, whatever the day and the alarm's own time. When the alarm is due, today becomes its day
// (and a snooze ends) before anything is shown, so the ticks that come while its message is open
// pass by; then the message shows under "Alarm Clock: " and the alarm time, with the alarm's
// sound. Snooze on the message sets it to ring again SnoozeMinutes later by the wall clock. True
// when it rang.
bool AlarmTest(TClockSettings& settings, TDateTime now);
