// Date-time values, locale formats through strftime/strptime, and the replaceable clock source.
// SPDX-License-Identifier: MIT
#include "platform/DateTime.h"

#include <QDateTime>

#include <clocale>
#include <cmath>
#include <ctime>
#include <langinfo.h>

namespace {

// A whole day in milliseconds, the unit in which fractions of a day are written and read back.
constexpr qint64 MillisecondsPerDay = 86400000;
// The Julian day of 30 December 1899; a constant, so that it holds during static initialisation.
constexpr qint64 BaseJulianDay = 2415019;

// Built at first use, so it is ready even for a caller that runs during static initialisation. It
// starts empty, which Now takes as the system clock.
TClockSource& ClockSource() {
    static TClockSource source;
    return source;
}

// These defaults are the C locale's own formats and hold until InitLocaleFormats or a setter
// replaces them.
struct TLocaleFormats {
    QString LongTime = QStringLiteral("%H:%M:%S");
    QString ShortDate = QStringLiteral("%m/%d/%y");
};

TLocaleFormats& Formats() {
    static TLocaleFormats formats;
    return formats;
}

TDateTime FromQDateTime(const QDateTime& value) {
    const QTime time = value.time();
    return EncodeDate(value.date().year(), value.date().month(), value.date().day()) +
           EncodeTime(time.hour(), time.minute(), time.second(), time.msec());
}

std::tm ToTm(TDateTime value) {
    const TDateParts date = DecodeDate(value);
    const TTimeParts time = DecodeTime(value);
    std::tm tm{};
    tm.tm_year = date.Year - 1900;
    tm.tm_mon = date.Month - 1;
    tm.tm_mday = date.Day;
    tm.tm_hour = time.Hour;
    tm.tm_min = time.Minute;
    tm.tm_sec = time.Second;
    // Qt counts Monday 1 to Sunday 7 while tm counts from Sunday 0, so the remainder turns 7 into
    // 0 and leaves the rest.
    tm.tm_wday = static_cast<int>(QDate(date.Year, date.Month, date.Day).dayOfWeek() % 7);
    tm.tm_yday = QDate(date.Year, date.Month, date.Day).dayOfYear() - 1;
    tm.tm_isdst = -1;
    return tm;
}

QString Format(const QString& format, TDateTime value) {
    const std::tm tm = ToTm(value);
    char buffer[256];
    const QByteArray pattern = format.toLocal8Bit();
    // strftime returns 0 when the text and its terminator don't fit, and the buffer is then
    // undefined; passing the length on gives an empty string instead of reading it.
    const std::size_t length = std::strftime(buffer, sizeof buffer, pattern.constData(), &tm);
    return QString::fromLocal8Bit(buffer, static_cast<qsizetype>(length));
}

// strptime with the whole text consumed; fields the format lacks stay as given in tm.
bool Parse(const QString& format, const QString& text, std::tm& tm) {
    const QByteArray bytes = text.trimmed().toLocal8Bit();
    const QByteArray pattern = format.toLocal8Bit();
    const char* end = strptime(bytes.constData(), pattern.constData(), &tm);
    // strptime returns null on a mismatch, else the first character it did not use, so trailing
    // text is refused too.
    return end && *end == '\0';
}

bool ParseTime(const QString& format, const QString& text, TDateTime& value) {
    std::tm tm{};
    // strptime accepts a leap second: 23:59:60 would encode as 1.0, a whole day and no longer a
    // time of day.
    if (!Parse(format, text, tm) || tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 59)
        return false;
    value = EncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec);
    return true;
}

} // namespace

TDateTime EncodeDate(int year, int month, int day) {
    // 1 January 1900 is Julian day 2415021, which gives 2.0.
    return static_cast<double>(QDate(year, month, day).toJulianDay() - BaseJulianDay);
}

TDateTime EncodeTime(int hour, int minute, int second, int milliSecond) {
    // The 1000.0 makes the sum floating point, or the division would truncate to 0. 06:00 is
    // 21600000 ms, which gives 0.25.
    return (((hour * 60 + minute) * 60 + second) * 1000.0 + milliSecond) / MillisecondsPerDay;
}

TDateParts DecodeDate(TDateTime value) {
    // Truncation goes towards zero, matching DecodeTime: -1.25 is day -1, 29 December 1899, at
    // 06:00.
    const QDate date = QDate::fromJulianDay(BaseJulianDay + static_cast<qint64>(std::trunc(value)));
    return {date.year(), date.month(), date.day()};
}

TTimeParts DecodeTime(TDateTime value) {
    // The time of a date before the base is the fraction of its magnitude, as on the original.
    qint64 ms = std::llround(std::fabs(value - std::trunc(value)) * MillisecondsPerDay);
    // Rounding can reach a full day, as 0.9999999999 does, which would decode as hour 24. Holding
    // it at 23:59:59.999 keeps it on the date DecodeDate gives.
    if (ms >= MillisecondsPerDay)
        ms = MillisecondsPerDay - 1;
    return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
            static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

int DayOfWeek(TDateTime value) {
    // Day 0, 30 December 1899, was a Saturday.
    const qint64 day = static_cast<qint64>(std::trunc(value));
    // The second + 7 lifts the negative remainders of days before the base. Day 0 gives 5 + 1 = 6,
    // Saturday; day -6 gives -1, then 6, then 7, Sunday.
    return static_cast<int>(((day + 5) % 7 + 7) % 7) + 1;
}

TDateTime Now() {
    const TClockSource& source = ClockSource();
    return source ? source() : FromQDateTime(QDateTime::currentDateTime());
}

TDateTime Date() {
    return std::trunc(Now());
}

TDateTime Time() {
    // The clock is read once, so the whole days taken away belong to the same instant even at
    // midnight.
    const TDateTime now = Now();
    return now - std::trunc(now);
}

void SetClockSource(TClockSource source) {
    ClockSource() = std::move(source);
}

void InitLocaleFormats() {
    // This must come first: nl_langinfo answers for the locale in force, which is "C" until
    // setlocale is called.
    std::setlocale(LC_ALL, "");
    Formats().LongTime = QString::fromLocal8Bit(nl_langinfo(T_FMT));
    Formats().ShortDate = QString::fromLocal8Bit(nl_langinfo(D_FMT));
}

QString LongTimeFormat() {
    return Formats().LongTime;
}
QString ShortDateFormat() {
    return Formats().ShortDate;
}
void SetLongTimeFormat(const QString& format) {
    Formats().LongTime = format;
}
void SetShortDateFormat(const QString& format) {
    Formats().ShortDate = format;
}

QString TimeToStr(TDateTime value) {
    return Format(LongTimeFormat(), value);
}
QString DateToStr(TDateTime value) {
    return Format(ShortDateFormat(), value);
}

bool StrToTime(const QString& text, TDateTime& value) {
    return ParseTime(LongTimeFormat(), text, value);
}

bool StrToTimeOr24Hour(const QString& text, TDateTime& value) {
    // Each attempt starts from a cleared tm, so fields read by a failed first one don't leak into
    // the second. value is written only on success.
    return StrToTime(text, value) || ParseTime(QStringLiteral("%H:%M:%S"), text, value);
}

bool StrToDate(const QString& text, TDateTime& value) {
    std::tm tm{};
    // A cleared tm has day 0, which no date has; a format without a day thus means the first of
    // the month.
    tm.tm_mday = 1;
    if (!Parse(ShortDateFormat(), text, tm))
        return false;
    const QDate date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    // strptime checks the day only against 1 to 31, so a date such as 31 February is caught here.
    if (!date.isValid())
        return false;
    value = EncodeDate(date.year(), date.month(), date.day());
    return true;
}

QString DateTimeToIsoStr(TDateTime value) {
    const TDateParts date = DecodeDate(value);
    const TTimeParts time = DecodeTime(value);
    // Milliseconds are dropped, not rounded: 08:10:00.900 is written as 08:10:00.
    return QDate(date.Year, date.Month, date.Day).toString(Qt::ISODate) + QLatin1Char('T') +
           QTime(time.Hour, time.Minute, time.Second).toString(QStringLiteral("HH:mm:ss"));
}

bool IsoStrToDateTime(const QString& text, TDateTime& value) {
    // Date and time apart: a local QDateTime would move a time inside a skipped hour.
    const QStringList parts = text.trimmed().split(QLatin1Char('T'));
    if (parts.size() != 2)
        return false;
    const QDate date = QDate::fromString(parts[0], QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(parts[1], QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return false;
    value = EncodeDate(date.year(), date.month(), date.day()) +
            EncodeTime(time.hour(), time.minute(), time.second());
    return true;
}
