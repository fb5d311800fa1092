// The daily alarm's rules and the alarm test of each tick.
#include "face/AlarmCheck.h"

#include "common/Alert.h"
#include "face/ClockSettings.h"

#include <QCoreApplication>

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

bool AlarmTest(TClockSettings& settings, TDateTime now) {
    if (!AlarmDue(settings.AlarmStatus, settings.AlarmTriggeredOn, settings.AlarmTime, now))
        return false;
    settings.AlarmTriggeredOn = std::trunc(now);
    ShowAlert(QCoreApplication::translate("AlarmCheck", "Alarm Clock: ") +
                  TimeToStr(settings.AlarmTime),
              settings.AlarmMessage, settings.AlarmSound);
    return true;
}
