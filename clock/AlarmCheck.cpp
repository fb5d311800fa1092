// The alarm's rules, its days, its snooze and the alarm test of each tick.
// SPDX-License-Identifier: MIT
#include "clock/AlarmCheck.h"

#include "messages/Alert.h"
#include "settings/ClockSettings.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// Milliseconds since midnight, so that a time built from its parts equals the alarm time built
// the same way, whatever the date added to it did to the fraction.
qint64 MillisecondOfDay(TDateTime value) {
    const TTimeParts time = DecodeTime(value);
    return ((time.Hour * 60LL + time.Minute) * 60 + time.Second) * 1000 + time.MilliSecond;
}

// minutes after now, to the second as the settings file keeps it.
TDateTime SnoozeEnd(TDateTime now, int minutes) {
    const qint64 second = MillisecondOfDay(now) / 1000 + minutes * 60LL;
    return std::trunc(now) + double(second / 86400) +
           EncodeTime(int(second % 86400 / 3600), int(second % 3600 / 60), int(second % 60));
}

bool SnoozeDue(const TClockSettings& settings, TDateTime now) {
    return settings.SnoozedUntil != NeverDateTime && now >= settings.SnoozedUntil;
}

} // namespace

bool AlarmDue(bool status, std::uint8_t days, TDateTime triggeredOn, TDateTime alarmTime,
              TDateTime now) {
    return status && (days & (1 << (DayOfWeek(now) - 1))) != 0 &&
           std::trunc(now) != std::trunc(triggeredOn) &&
           MillisecondOfDay(now) >= MillisecondOfDay(alarmTime);
}

TDateTime TriggeredOnWhenSet(TDateTime alarmTime, TDateTime now) {
    return MillisecondOfDay(now) <= MillisecondOfDay(alarmTime) ? NeverDateTime : std::trunc(now);
}

bool AlarmTest(TClockSettings& settings, TDateTime now) {
    const bool alarmDue = AlarmDue(settings.AlarmStatus, settings.AlarmDays,
                                   settings.AlarmTriggeredOn, settings.AlarmTime, now);
    if (!alarmDue && !SnoozeDue(settings, now))
        return false;
    if (alarmDue)
        settings.AlarmTriggeredOn = std::trunc(now);
    settings.SnoozedUntil = NeverDateTime;
    if (ShowAlarmAlert(QCoreApplication::translate("AlarmCheck", "Alarm Clock: ") +
                           TimeToStr(settings.AlarmTime),
                       settings.AlarmMessage, settings.AlarmSound))
        settings.SnoozedUntil = SnoozeEnd(now, settings.SnoozeMinutes);
    return true;
}
