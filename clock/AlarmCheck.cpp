// The daily alarm's rules and the alarm test of each tick.
#include "clock/AlarmCheck.h"

#include "clock/Clock1.h"
#include "common/Alert.h"

#include <cmath>

namespace {

// Milliseconds since midnight, so that a time built from its parts equals the alarm time built
// the same way, whatever the date added to it did to the fraction.
qint64 MillisecondOfDay(TDateTime value) {
    const TTimeParts time = DecodeTime(value);
    return ((time.Hour * 60LL + time.Minute) * 60 + time.Second) * 1000 + time.MilliSecond;
}

} // namespace

bool AlarmDue(bool status, TDateTime triggeredOn, TDateTime alarmTime, TDateTime now) {
    return status && std::trunc(now) != std::trunc(triggeredOn) &&
           MillisecondOfDay(now) >= MillisecondOfDay(alarmTime);
}

TDateTime TriggeredOnWhenSet(TDateTime alarmTime, TDateTime now) {
    return MillisecondOfDay(now) <= MillisecondOfDay(alarmTime) ? NeverDateTime : std::trunc(now);
}

bool AlarmTest(TClockForm& form) {
    // One reading, so that the date and the time of day belong to the same moment.
    const TDateTime now = Now();
    if (!AlarmDue(form.AlarmStatus, form.AlarmTriggeredOn, form.AlarmTime, now))
        return false;
    form.AlarmTriggeredOn = std::trunc(now);
    if (AlertDialog)
        AlertDialog->SoundFile = form.AlarmSound;
    ShowAlert(QStringLiteral("Alarm Clock: ") + TimeToStr(form.AlarmTime), form.AlarmMessage);
    if (AlertDialog)
        AlertDialog->SoundFile.clear();
    return true;
}
