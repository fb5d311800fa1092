// The daily alarm's rules: when it goes off, what setting it does to its day, and the step of
// each tick that raises it.
#pragma once

#include "platform/DateTime.h"

struct TClockSettings;

// True when the alarm goes off at now: it is on, it has not gone off on now's date, and now's
// time of day has reached alarmTime. Times compare to the millisecond.
bool AlarmDue(bool status, TDateTime triggeredOn, TDateTime alarmTime, TDateTime now);

// The day the alarm counts as gone off once it is set at now: none (1 January of year 1) while
// now's time of day is at most alarmTime, so that it can still go off today; else now's date, so
// that it next goes off tomorrow.
TDateTime TriggeredOnWhenSet(TDateTime alarmTime, TDateTime now);

// The alarm test of a tick at now. When the alarm is due, today becomes its day before anything is
// shown, so the ticks that come while its message is open pass by; then the message shows under
// "Alarm Clock: " and the alarm time, with the alarm's sound. True when it went off.
bool AlarmTest(TClockSettings& settings, TDateTime now);
