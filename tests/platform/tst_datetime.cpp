// Tests of date-time values, the locale formats and the clock source.
// SPDX-License-Identifier: MIT
#include "platform/DateTime.h"

#include <QDate>
#include <QTest>

// Checks date-time values held as a double: the whole part counts days from 30 December 1899 and
// the fraction is the time of day. The tests encode and decode such values, turn them into text
// and back, and read them from a replaceable clock. The two locale formats and the clock source
// are shared by the whole process, so a test that sets them affects what runs later unless they
// are put back. That is the task of cleanup, and tests that set no format rely on it.
class TestDateTime : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also after a failed one. An
    // empty clock source brings back the system clock.
    void cleanup() {
        SetClockSource({});
        SetLongTimeFormat(QStringLiteral("%H:%M:%S"));
        SetShortDateFormat(QStringLiteral("%m/%d/%y"));
    }

    void dayNumbers_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<double>("value");
        QTest::newRow("base") << 1899 << 12 << 30 << 0.0;
        // The lowest date in the table lies 693593 days before the base, which makes it a good
        // check of the negative side.
        QTest::newRow("year-one-is-never") << 1 << 1 << 1 << -693593.0;
        // 31 December 1899 is day 1, so the first of January 1900 is day 2.
        QTest::newRow("first-of-1900") << 1900 << 1 << 1 << 2.0;
        QTest::newRow("today") << 2026 << 12 << 22 << 46378.0;
        QTest::newRow("leap-day") << 2000 << 2 << 29 << 36585.0;
    }
    void dayNumbers() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(double, value);
        QCOMPARE(EncodeDate(year, month, day), value);
        // Before the base the time of day is added away from zero, as stored values have it.
        const TDateParts parts = DecodeDate(value + (value < 0 ? -0.75 : 0.75));
        // For year one the value decoded is -693593.75. The fraction has to be dropped towards
        // zero, giving -693593 again; rounding down would give -693594 and land on the day before.
        QCOMPARE(parts.Year, year);
        QCOMPARE(parts.Month, month);
        QCOMPARE(parts.Day, day);
    }

    void timesOfDay() {
        QCOMPARE(EncodeTime(12, 0, 0), 0.5);
        // With a day number of 46378 in front, fewer bits are left for the fraction, and
        // 23:59:59.999 is not exact in binary. A careless decode would lose a millisecond or spill
        // over into the next day.
        const TTimeParts parts = DecodeTime(EncodeDate(2026, 12, 22) + EncodeTime(23, 59, 59, 999));
        QCOMPARE(parts.Hour, 23);
        QCOMPARE(parts.Minute, 59);
        QCOMPARE(parts.Second, 59);
        QCOMPARE(parts.MilliSecond, 999);
        QCOMPARE(DecodeTime(EncodeTime(3, 4, 5)).Second, 5);
    }

    void clockSourceIsReplaceable() {
        // Date and Time both draw on the source set here: Date keeps the whole days, Time the
        // fraction.
        SetClockSource([] { return EncodeDate(2026, 12, 22) + EncodeTime(15, 4, 5); });
        QCOMPARE(Date(), EncodeDate(2026, 12, 22));
        QCOMPARE(DecodeTime(Time()).Minute, 4);
        SetClockSource({});
        // A date this far past can only be exceeded by a real clock, and the replaced one is gone
        // by now. The bound is loose so that the test does not depend on the day it runs.
        QVERIFY(Now() > EncodeDate(2020, 1, 1));
    }

    void localeFormats_data() {
        QTest::addColumn<QString>("timeFormat");
        QTest::addColumn<QString>("dateFormat");
        QTest::addColumn<QString>("timeText");
        QTest::addColumn<QString>("dateText");
        QTest::newRow("c-locale") << "%H:%M:%S"
                                  << "%m/%d/%y"
                                  << "15:04:05"
                                  << "12/22/26";
        // The 12-hour form needs the PM mark to be read back: without it "03:04:05" would give 3
        // in the morning instead of 15 hours.
        QTest::newRow("us-english") << "%I:%M:%S %p"
                                    << "%m/%d/%Y"
                                    << "03:04:05 PM"
                                    << "12/22/2026";
        QTest::newRow("german") << "%H:%M:%S"
                                << "%d.%m.%Y"
                                << "15:04:05"
                                << "22.12.2026";
    }
    void localeFormats() {
        QFETCH(QString, timeFormat);
        QFETCH(QString, dateFormat);
        QFETCH(QString, timeText);
        QFETCH(QString, dateText);
        SetLongTimeFormat(timeFormat);
        SetShortDateFormat(dateFormat);
        const TDateTime value = EncodeDate(2026, 12, 22) + EncodeTime(15, 4, 5);
        QCOMPARE(TimeToStr(value), timeText);
        QCOMPARE(DateToStr(value), dateText);
        // The text produced above is parsed again, so each format has to work in both directions.
        // The time is compared as text, to the second that the format shows.
        TDateTime time = 0;
        QVERIFY(StrToTime(timeText, time));
        QCOMPARE(TimeToStr(time), timeText);
        TDateTime date = 0;
        QVERIFY(StrToDate(dateText, date));
        QCOMPARE(date, EncodeDate(2026, 12, 22));
    }

    // A time stored under another locale's format still reads; the default is only for text
    // that neither form reads.
    void storedTimeInEitherForm_data() {
        QTest::addColumn<QString>("timeFormat");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("seconds");
        // Hours, minutes and seconds become seconds since midnight: (22 * 60 + 20) * 60 + 30 is
        // 80430.
        QTest::newRow("24-hour-text-under-12-hour-locale")
            << "%I:%M:%S %p"
            << "22:20:30" << true << (22 * 60 + 20) * 60 + 30;
        QTest::newRow("12-hour-text-under-12-hour-locale")
            << "%I:%M:%S %p"
            << "10:20:30 PM" << true << (22 * 60 + 20) * 60 + 30;
        QTest::newRow("24-hour-text-under-24-hour-locale")
            << "%H:%M:%S"
            << "22:20:30" << true << (22 * 60 + 20) * 60 + 30;
        // The locale's own format expects dots and cannot read the colons, so the text is read by
        // the 24-hour form instead.
        QTest::newRow("24-hour-text-under-dotted-locale")
            << "%H.%M.%S"
            << "07:05:00" << true << (7 * 60 + 5) * 60;
        // Hour 25 and minute 61 are out of range in both forms.
        QTest::newRow("neither-form") << "%I:%M:%S %p"
                                      << "25:61:00" << false << 0;
    }
    void storedTimeInEitherForm() {
        QFETCH(QString, timeFormat);
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(int, seconds);
        SetLongTimeFormat(timeFormat);
        // A time of day lies below 1, so a leftover 7 proves that a failed read did not touch the
        // variable.
        TDateTime value = 7;
        QCOMPARE(StrToTimeOr24Hour(text, value), read);
        // EncodeTime takes the full count of seconds, 80430 for instance, without splitting it
        // into hours and minutes.
        QCOMPARE(value, read ? EncodeTime(0, 0, seconds) : 7.0);
    }

    // The three refusals are an hour out of range, good text with something after it, and month 13
    // with day 45. One variable serves all of them, so a single check at the end shows that none
    // wrote to it.
    void badTextIsRefused() {
        TDateTime value = 7;
        QVERIFY(!StrToTime(QStringLiteral("25:00"), value));
        QVERIFY(!StrToTime(QStringLiteral("12:00:00 and more"), value));
        QVERIFY(!StrToDate(QStringLiteral("13/45/26"), value));
        QCOMPARE(value, 7.0);
    }

    // The expected strings are those that the C locale defines, so the result holds for a run
    // under that locale.
    void cLocaleDefaults() {
        InitLocaleFormats();
        QCOMPARE(LongTimeFormat(), QStringLiteral("%H:%M:%S"));
        QCOMPARE(ShortDateFormat(), QStringLiteral("%m/%d/%y"));
    }

    // Monday 1 to Sunday 7, before the base day and after it.
    void dayOfWeek_data() {
        // The expected weekday comes from QDate, which counts independently of the code under
        // test. The dates before the base matter because a remainder in C++ takes the sign of the
        // dividend: for year one, -693593 % 7 is -5, and five days back from the base's Saturday
        // is Monday.
        QTest::addColumn<QDate>("date");
        QTest::newRow("base-day-saturday") << QDate(1899, 12, 30);
        QTest::newRow("day-before-the-base") << QDate(1899, 12, 29);
        QTest::newRow("a-week-before-the-base") << QDate(1899, 12, 23);
        QTest::newRow("year-one") << QDate(1, 1, 1);
        QTest::newRow("tuesday") << QDate(2026, 12, 22);
        QTest::newRow("sunday") << QDate(2026, 12, 27);
    }
    void dayOfWeek() {
        QFETCH(QDate, date);
        const TDateTime day = EncodeDate(date.year(), date.month(), date.day());
        QCOMPARE(DayOfWeek(day), date.dayOfWeek());
        // Before the base the time of day counts away from it.
        const TDateTime late = EncodeTime(23, 59, 59);
        // The day before the base is -1, and late on that day it is about -1.99999, which must
        // still count as the same Friday. The base itself is 0 and takes the adding branch.
        QCOMPARE(DayOfWeek(day < 0 ? day - late : day + late), date.dayOfWeek());
    }

    // Read back to the second, whatever the locale's formats; anything else is refused.
    void isoDateTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "2026-12-22T08:10:05" << true;
        QTest::newRow("leap-day") << "2028-02-29T23:59:59" << true;
        // Blanks around the text are forgiven, and writing the value gives it without them.
        QTest::newRow("blanks-around") << " 2026-12-22T08:10:05 " << true;
        QTest::newRow("no-time") << "2026-12-22" << false;
        QTest::newRow("no-leap-day") << "2026-02-29T08:00:00" << false;
        QTest::newRow("hour-24") << "2026-12-22T24:00:00" << false;
        // The values carry no time zone, so a suffix is refused rather than dropped silently.
        QTest::newRow("zone-suffix") << "2026-12-22T08:10:05Z" << false;
        QTest::newRow("two-times") << "2026-12-22T08:10:05T09:00:00" << false;
    }
    void isoDateTime() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // Formats unlike the ISO form are set on purpose: a conversion that used them by mistake
        // would fail on the plain row.
        SetShortDateFormat(QStringLiteral("%d.%m.%Y"));
        SetLongTimeFormat(QStringLiteral("%I:%M:%S %p"));
        // The marker for "not written". It is itself a valid day, the one before the base, but no
        // row of the table yields it.
        TDateTime value = -1;
        QCOMPARE(IsoStrToDateTime(text, value), valid);
        if (valid)
            QCOMPARE(DateTimeToIsoStr(value), text.trimmed());
        else
            QCOMPARE(value, -1.0);
        SetShortDateFormat(QStringLiteral("%m/%d/%y"));
        SetLongTimeFormat(QStringLiteral("%H:%M:%S"));
    }
};

QTEST_GUILESS_MAIN(TestDateTime)
#include "tst_datetime.moc"
