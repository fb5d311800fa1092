// Date-time values, the locale's time and date formats, and the one replaceable clock source.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

inline constexpr TDateTime NeverDateTime = -693593.0; // 1 January of year 1

struct TTimeParts {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MilliSecond = 0;
};

struct TDateParts {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
};

TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int milliSecond = 0);
TDateParts DecodeDate(TDateTime value);
TTimeParts DecodeTime(TDateTime value);
// Monday 1 to Sunday 7.
int DayOfWeek(TDateTime value);

// The current local date and time, from the clock source.
TDateTime Now();
TDateTime Date();
TDateTime Time();

// Replaces the clock source; an empty function restores the system clock.
using TClockSource = std::function<TDateTime()>;
void SetClockSource(TClockSource source);

// The C library's locale formats (strftime form), read once by InitLocaleFormats under
// setlocale(LC_ALL, ""); tests may set them.
void InitLocaleFormats();
QString LongTimeFormat();
QString ShortDateFormat();
void SetLongTimeFormat(const QString& format);
void SetShortDateFormat(const QString& format);

QString TimeToStr(TDateTime value);
QString DateToStr(TDateTime value);
// Reads text back with the same format; false when it does not match.
bool StrToTime(const QString& text, TDateTime& value);
// StrToTime, else the 24-hour form "%H:%M:%S" that a file written under another locale may hold.
bool StrToTimeOr24Hour(const QString& text, TDateTime& value);
bool StrToDate(const QString& text, TDateTime& value);

// "2026-12-22T08:10:00": a local date and time to the second in a form no locale changes; a time
// that a change of daylight saving skips still reads back as written.
QString DateTimeToIsoStr(TDateTime value);
bool IsoStrToDateTime(const QString& text, TDateTime& value);
