// Tests of the alarm: its rules and days, the alarm test of the clock's tick with time that jumps,
// goes back and changes for daylight saving, restarts, its snooze through all of these, and the
// clock's Set Alarm sequence.
// SPDX-License-Identifier: MIT
#include "clock/AlarmCheck.h"

#include "clock/Clock1.h"
#include "dialogs/Alarm.h"
#include "messages/Alert.h"
#include "messages/DialogHook.h"
#include "platform/Sound.h"
#include "platform/Utils.h"
#include "support/ClockFormParts.h"
#include "support/DialogDriver.h"
#include "support/SettingsHome.h"
#include "widgets/PictureField.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <ctime>
#include <memory>

namespace {

// A function, as the date routines are not ready while globals are made.
TDateTime Day() {
    return EncodeDate(2026, 12, 22);
}

// TDateTime counts days, with the time of day as the fraction, so a date and a time are simply
// added. At(12, 0) is Day() + 0.5, and Day() + 1 is the next midnight.
TDateTime At(int hour, int minute, int second = 0, int milliSecond = 0) {
    return Day() + EncodeTime(hour, minute, second, milliSecond);
}

// The local date and time of a moment, as the system clock reads it under the zone in TZ.
TDateTime LocalTime(qint64 secondsSinceEpoch) {
    // The conversion uses the local zone, so two different moments can give the same result. In
    // New York on 1 November 2026 the reading 01:30 comes twice, 3600 seconds apart.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
    const QTime time = local.time();
    return EncodeDate(local.date().year(), local.date().month(), local.date().day()) +
           EncodeTime(time.hour(), time.minute(), time.second());
}

// Reads the file anew on each call, so a test sees what has reached the disk and not what the form
// holds in memory. A file that is missing or can't be opened gives an empty text.
QString SettingsText() {
    QFile file(GetSettingsFileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One message that the alarm put on the screen.
struct TRing {
    // The reading of the test's own clock when the message was answered, not the computer's time.
    TDateTime At = 0;
    QString Caption;
    QString Text;
    // Stays empty for a plain box, which has no sound file to ask for.
    QString SoundFile;
    bool PlainBox = false;
    // The message offered Snooze.
    bool Snooze = false;
};

// The local time zone set to zone for as long as it lives, whatever a test's outcome.
class TTimeZone {
public:
    // Both members are read before TZ is overwritten. FHad is needed because qgetenv gives an
    // empty array for a variable that is unset as well as for one that is empty.
    explicit TTimeZone(const QByteArray& zone)
        : FOld(qgetenv("TZ"))
        , FHad(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        // The C library keeps its own copy of the zone and takes up the new TZ only when told to.
        tzset();
    }
    ~TTimeZone() {
        // An empty TZ is a setting of its own, so a variable that was not there has to be removed
        // rather than put back empty.
        if (FHad)
            qputenv("TZ", FOld);
        else
            qunsetenv("TZ");
        tzset();
    }
    // A copy would put the old zone back a second time, perhaps while another object still needs
    // its own.
    TTimeZone(const TTimeZone&) = delete;
    TTimeZone& operator=(const TTimeZone&) = delete;

private:
    QByteArray FOld;
    bool FHad;
};

} // namespace

// Drives the alarm without real time passing. The clock source reads the member Clock, Tick()
// moves it and runs the form's timer routine, and the answers queued by AnswerAlerts() close each
// message and note it in Rings, which the tests then compare. A slot whose name ends in _data
// supplies the rows for the slot of the same name.
class TestAlarmCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and before each row of a test with data. The settings home comes
    // first, as a form reads its settings when it is built.
    void init() {
        Home = std::make_unique<TSettingsHome>();
        // The function reads Clock at each call, so assigning to Clock is all it takes to move the
        // time.
        SetClockSource([this] { return Clock; });
        SetSoundService(&Recorder);
        Alert = std::make_unique<TAlertDialog>();
        // The global only borrows the dialog; Alert owns it.
        AlertDialog = Alert.get();
    }
    // Runs after a failed test too. Answers left in the queue would otherwise be given to the
    // dialogs of the next test, and most tests queue more than they use.
    void cleanup() {
        TNextAnswer::Clear();
        // The form goes first, while the dialog, clock source, sound service and settings home it
        // was built with are still in place.
        Form.reset();
        Alert.reset();
        SetClockSource({});
        SetSoundService(nullptr);
        // Recorder and Rings are members that live through all the tests, so they are emptied by
        // hand.
        Recorder.Calls.clear();
        Rings.clear();
        Home.reset();
    }

    // Most rows start from an alarm at 08:00 on every day that has never gone off and vary one
    // condition, so a failing row points to the rule that broke.
    void alarmDue_data() {
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("days");
        QTest::addColumn<TDateTime>("triggeredOn");
        QTest::addColumn<TDateTime>("alarmTime");
        QTest::addColumn<TDateTime>("now");
        QTest::addColumn<bool>("due");
        const TDateTime eight = EncodeTime(8, 0, 0);
        // Names no day, which StrToAlarmDays reads as every day.
        const QString all;
        // At 09:00 the time has passed and no day is taken, so only the status can keep this alarm
        // silent.
        QTest::newRow("off") << false << all << NeverDateTime << eight << At(9, 0) << false;
        // The time is compared to the millisecond: 07:59:59.999 must not be rounded up to 08:00.
        QTest::newRow("a-millisecond-early")
            << true << all << NeverDateTime << eight << At(7, 59, 59, 999) << false;
        QTest::newRow("exactly-on-time")
            << true << all << NeverDateTime << eight << At(8, 0) << true;
        // An alarm stays due until the day ends, not just in its own minute. That is what lets a
        // clock that slept through the time still ring.
        QTest::newRow("later-that-day")
            << true << all << NeverDateTime << eight << At(23, 59, 59) << true;
        // The day of the last ring is taken, whatever the hour. This is what limits the alarm to
        // one ring a day.
        QTest::newRow("gone-off-today") << true << all << Day() << eight << At(9, 0) << false;
        QTest::newRow("gone-off-yesterday")
            << true << all << Day() - 1 << eight << At(8, 0) << true;
        // 0.0 is midnight as a time of day, so the alarm is due from the first instant of the day.
        QTest::newRow("midnight-alarm-at-midnight")
            << true << all << Day() - 1 << 0.0 << At(0, 0) << true;
        // 22 December 2026 is a Tuesday.
        QTest::newRow("kept-day") << true << "Tue" << NeverDateTime << eight << At(8, 0) << true;
        QTest::newRow("working-days-on-a-tuesday")
            << true << "Mon,Tue,Wed,Thu,Fri" << NeverDateTime << eight << At(8, 0) << true;
        // At 23:00 the time has long passed, so the missing Tuesday is the only thing that holds
        // the alarm back.
        QTest::newRow("other-days-silent")
            << true << "Mon,Wed,Thu,Fri,Sat,Sun" << NeverDateTime << eight << At(23, 0) << false;
        // Five days after Tuesday the 22nd is Sunday the 27th; the next row takes Monday the 28th.
        QTest::newRow("sunday-on-its-day")
            << true << "Sun" << NeverDateTime << eight << Day() + 5 + eight << true;
        QTest::newRow("sunday-not-on-monday")
            << true << "Sun" << NeverDateTime << eight << Day() + 6 + eight << false;
    }
    void alarmDue() {
        QFETCH(bool, status);
        QFETCH(QString, days);
        QFETCH(TDateTime, triggeredOn);
        QFETCH(TDateTime, alarmTime);
        QFETCH(TDateTime, now);
        QFETCH(bool, due);
        // The rule gets everything through its arguments, the time included, so this test needs
        // neither Clock nor a form.
        QCOMPARE(AlarmDue(status, StrToAlarmDays(days), triggeredOn, alarmTime, now), due);
    }

    void alarmDaysText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("missing-is-every-day") << ""
                                              << "Mon,Tue,Wed,Thu,Fri,Sat,Sun";
        QTest::newRow("working-days") << "Mon,Tue,Wed,Thu,Fri"
                                      << "Mon,Tue,Wed,Thu,Fri";
        // Case, blanks and order are free when read; the text is written back with Monday first.
        QTest::newRow("any-order-case-and-blanks") << " sun , MON,wed"
                                                   << "Mon,Wed,Sun";
        // A name must match as a whole: Montag begins with Mon but doesn't count as Monday.
        QTest::newRow("unknown-names-passed-over") << "Mon,Funday,Montag"
                                                   << "Mon";
        // A text without one known name falls back to every day instead of leaving an alarm that
        // could never ring.
        QTest::newRow("nothing-known-is-every-day") << "x,,y"
                                                    << "Mon,Tue,Wed,Thu,Fri,Sat,Sun";
        QTest::newRow("twice-once") << "Fri,Fri"
                                    << "Fri";
    }
    void alarmDaysText() {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(AlarmDaysToStr(StrToAlarmDays(text)), written);
        // The written form must read back as the same days, or saving and loading the settings
        // would change the alarm.
        QCOMPARE(StrToAlarmDays(written), StrToAlarmDays(text));
    }

    // A weekday alarm keeps silent through the days it does not keep, day and night.
    void weekdayAlarmStaysSilentOnOtherDays() {
        // AlarmTriggeredOn starts as never, so the Tuesday on which the clock starts counts as a
        // day to ring.
        StartClock(At(0, 0), EncodeTime(8, 0, 0), QString());
        ChangeSettings(*Form, [](TClockSettings& settings) {
            settings.AlarmDays = StrToAlarmDays(QStringLiteral("Mon,Tue,Wed,Thu,Fri"));
        });
        AnswerAlerts();
        // Tuesday 22 December to Monday 28 December, every ten minutes.
        for (TDateTime tick = At(0, 0); tick < Day() + 7; tick += EncodeTime(0, 10, 0))
            Tick(tick);
        QList<int> rungOn;
        for (const TRing& ring : Rings)
            rungOn.append(DayOfWeek(ring.At));
        // DayOfWeek counts Monday as 1 here, so the list reads Tuesday to Friday and then Monday.
        // Saturday and Sunday, 6 and 7, are absent. Only days are compared, so a rounding error in
        // the added ten-minute steps does no harm.
        QCOMPARE(rungOn, (QList<int>{2, 3, 4, 5, 1}));
    }

    // Setting an alarm decides whether today still counts. A time already past marks today as
    // taken, which makes AlarmDue wait for tomorrow; a time still ahead clears the mark.
    void triggeredOnWhenSet_data() {
        QTest::addColumn<TDateTime>("alarmTime");
        QTest::addColumn<TDateTime>("now");
        QTest::addColumn<TDateTime>("triggeredOn");
        QTest::newRow("set-at-10-for-9-waits-for-tomorrow")
            << EncodeTime(9, 0, 0) << At(10, 0) << Day();
        QTest::newRow("set-at-10-for-11-goes-off-today")
            << EncodeTime(11, 0, 0) << At(10, 0) << NeverDateTime;
        // The moment itself is not yet past: set at 10:00:00 for 10:00 the alarm rings today,
        // while one second later, in the next row, it waits a day.
        QTest::newRow("set-on-the-alarm-time")
            << EncodeTime(10, 0, 0) << At(10, 0) << NeverDateTime;
        QTest::newRow("set-in-the-alarm-minute-after-its-first-second")
            << EncodeTime(10, 0, 0) << At(10, 0, 1) << Day();
    }
    void triggeredOnWhenSet() {
        QFETCH(TDateTime, alarmTime);
        QFETCH(TDateTime, now);
        QFETCH(TDateTime, triggeredOn);
        QCOMPARE(TriggeredOnWhenSet(alarmTime, now), triggeredOn);
    }

    void goesOffOnceAtTheFirstTickOnItsTime() {
        StartClock(At(7, 59, 58), EncodeTime(8, 0, 0), QStringLiteral("/s/bell.wav"));
        AnswerAlerts();
        // Six ticks, of which the third is 08:00:00. The three after it find the day taken.
        TickEverySecond(At(7, 59, 58), At(8, 0, 3));
        // The alarm would still be due in the last second of the day if the ring had not taken it.
        Tick(At(23, 59, 59));

        QCOMPARE(Rings.size(), 1);
        QCOMPARE(Rings[0].At, At(8, 0));
        // The caption gives the time the alarm is set for, not the time it rang; the two differ
        // when it rings late.
        QCOMPARE(Rings[0].Caption, QStringLiteral("Alarm Clock: 08:00:00"));
        QCOMPARE(Rings[0].Text, QStringLiteral("Wake up"));
        QCOMPARE(Rings[0].SoundFile, QStringLiteral("/s/bell.wav"));
        QCOMPARE(Recorder.Calls, QStringList{QStringLiteral("file:/s/bell.wav")});
        QCOMPARE(Form->Settings().AlarmTriggeredOn, Day());

        // The mark now names yesterday, so it no longer holds the alarm back.
        Tick(Day() + 1 + EncodeTime(7, 59, 59));
        Tick(Day() + 1 + EncodeTime(8, 0, 0));
        QCOMPARE(Rings.size(), 2);

        // The bell belongs to the alarm: the next other message plays the exclamation.
        ShowAlert(QStringLiteral("Pellarix Clock"), QStringLiteral("Later"));
        // The third of the five queued answers closed this message, so it is noted among the rings
        // as well.
        QCOMPARE(Rings.size(), 3);
        QCOMPARE(Recorder.Calls.last(), QStringLiteral("exclamation"));
    }

    // The timer goes on ticking behind the open message.
    void ticksWhileTheMessageIsOpenPassBy() {
        StartClock(At(8, 0), EncodeTime(8, 0, 0), QString());
        // Stays at -1 if the message never opens, which the comparison with 0 then reports.
        int ringsSeenByLaterTicks = -1;
        // Runs inside the outer Tick, while the alarm's message is open. It doesn't note that
        // message itself, so Rings stays empty unless one of the inner ticks rings.
        TNextAnswer::Queue([this, &ringsSeenByLaterTicks](QDialog& dialog) {
            // Were an inner tick to open a second message, these answers would note and close it,
            // and the count would show it.
            AnswerAlerts();
            Tick(At(8, 0, 1));
            Tick(At(8, 0, 2));
            ringsSeenByLaterTicks = static_cast<int>(Rings.size());
            dialog.accept();
        });
        Tick(At(8, 0));
        QCOMPARE(ringsSeenByLaterTicks, 0);
        QCOMPARE(Rings.size(), 0);
    }

    void noSoundGivesTheExclamation() {
        StartClock(At(8, 0), EncodeTime(8, 0, 0), QString());
        AnswerAlerts();
        Tick(At(8, 0));
        QCOMPARE(Rings.size(), 1);
        QCOMPARE(Rings[0].SoundFile, QString());
        QCOMPARE(Recorder.Calls, QStringList{QStringLiteral("exclamation")});
    }

    void messageOnTheScreenSendsTheAlarmToThePlainBox() {
        StartClock(At(8, 0), EncodeTime(8, 0, 0), QStringLiteral("/s/bell.wav"));
        AlertDialog->show();
        // Whatever sound the showing of the dialog may have asked for must not be counted as the
        // alarm's.
        Recorder.Calls.clear();
        AnswerAlerts();
        Tick(At(8, 0));
        AlertDialog->hide();

        QCOMPARE(Rings.size(), 1);
        QVERIFY(Rings[0].PlainBox);
        // The plain box carries the program's name, where the alert dialog would show the alarm
        // time.
        QCOMPARE(Rings[0].Caption, QGuiApplication::applicationDisplayName());
        QCOMPARE(Rings[0].Text, QStringLiteral("Wake up"));
        QCOMPARE(Recorder.Calls, QStringList());
        // The bell must not stay behind on the dialog, or the message already open would appear to
        // own it.
        QVERIFY(AlertDialog->SoundFile().isEmpty());
        // A ring in the plain box takes the day like any other, so the next tick doesn't repeat
        // it.
        QCOMPARE(Form->Settings().AlarmTriggeredOn, Day());
    }

    void startedAfterTheAlarmTime_data() {
        QTest::addColumn<QString>("triggeredOnLine");
        QTest::newRow("never-gone-off") << "";
        QTest::newRow("gone-off-yesterday") << "AlarmTriggeredOn=" + DateToStr(Day() - 1);
    }
    void startedAfterTheAlarmTime() {
        QFETCH(QString, triggeredOnLine);
        // Must come before the form is built, as that is when the file is read. StartClock() is
        // not used here because it would replace these alarm settings.
        WriteSettings({QStringLiteral("AlarmStatus=1"), QStringLiteral("AlarmTime=12:00:00"),
                       triggeredOnLine});
        Clock = At(12, 30);
        Form = std::make_unique<TClockForm>();
        TickTimer(*Form)->stop();
        AnswerAlerts();
        // The first tick rings, half an hour late, because today is not taken.
        Tick(At(12, 30, 1));
        QCOMPARE(Rings.size(), 1);
        QCOMPARE(Rings[0].Caption, QStringLiteral("Alarm Clock: 12:00:00"));
    }

    void unevenTime_data() {
        QTest::addColumn<QList<TDateTime>>("ticks");
        QTest::addColumn<QList<TDateTime>>("rings");
        // No tick falls between 07:00 and 13:00. The first one after the gap finds the alarm due
        // and rings once, and the two that follow are silent.
        QTest::newRow("suspended-over-the-alarm")
            << QList<TDateTime>{At(7, 0), At(13, 0), At(13, 0, 1), At(13, 0, 2)}
            << QList<TDateTime>{At(13, 0)};
        // 08:00 comes a second time on the same date. The taken day, and not the passing of time,
        // keeps it silent.
        QTest::newRow("set-back-an-hour-after-the-ring")
            << QList<TDateTime>{At(8, 0), At(8, 0, 1), At(7, 0, 1), At(7, 30), At(8, 0), At(8, 30)}
            << QList<TDateTime>{At(8, 0)};
        // At 07:00 on the new date the mark is out of date but the time has not come, so the
        // second ring waits for 08:00.
        QTest::newRow("set-forward-into-the-next-day")
            << QList<TDateTime>{At(8, 0), Day() + 1 + EncodeTime(7, 0, 0),
                                Day() + 1 + EncodeTime(8, 0, 0)}
            << QList<TDateTime>{At(8, 0), Day() + 1 + EncodeTime(8, 0, 0)};
    }
    void unevenTime() {
        QFETCH(QList<TDateTime>, ticks);
        QFETCH(QList<TDateTime>, rings);
        StartClock(ticks.first(), EncodeTime(8, 0, 0), QString());
        AnswerAlerts();
        for (const TDateTime tick : ticks)
            Tick(tick);
        QList<TDateTime> rungAt;
        for (const TRing& ring : Rings)
            rungAt.append(ring.At);
        QCOMPARE(rungAt, rings);
    }

    // The clock reads local time, so across a change the time of day jumps or comes twice.
    void daylightSavingChange_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<TDateTime>("alarmTime");
        QTest::addColumn<int>("dayHours");
        QTest::addColumn<TDateTime>("ringTime");
        // The clock goes from 01:59:59 straight to 03:00:00, so 02:30 is never read. The first
        // reading past it is 03:00:00, and the alarm rings there.
        QTest::newRow("new-york-forward-alarm-in-the-skipped-hour")
            << QByteArray("America/New_York") << QDate(2026, 3, 8) << EncodeTime(2, 30, 0) << 23
            << EncodeTime(3, 0, 0);
        // 01:30 is read twice in this day of 25 hours. The first rings and takes the date, which
        // silences the second.
        QTest::newRow("new-york-back-alarm-in-the-repeated-hour")
            << QByteArray("America/New_York") << QDate(2026, 11, 1) << EncodeTime(1, 30, 0) << 25
            << EncodeTime(1, 30, 0);
        QTest::newRow("berlin-forward-alarm-in-the-skipped-hour")
            << QByteArray("Europe/Berlin") << QDate(2026, 3, 29) << EncodeTime(2, 30, 0) << 23
            << EncodeTime(3, 0, 0);
        QTest::newRow("berlin-back-alarm-in-the-repeated-hour")
            << QByteArray("Europe/Berlin") << QDate(2026, 10, 25) << EncodeTime(2, 30, 0) << 25
            << EncodeTime(2, 30, 0);
    }
    void daylightSavingChange() {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, date);
        QFETCH(TDateTime, alarmTime);
        QFETCH(int, dayHours);
        QFETCH(TDateTime, ringTime);
        // Must stand before the conversions below, which depend on the zone.
        const TTimeZone inZone(zone);
        const qint64 start = QDateTime(date, QTime(0, 0)).toSecsSinceEpoch();
        // The next local midnight, not start plus 24 hours, so the loop covers exactly the seconds
        // of this day: 82800 for 23 hours or 90000 for 25.
        const qint64 end = QDateTime(date.addDays(1), QTime(0, 0)).toSecsSinceEpoch();

        const TDateTime today = EncodeDate(date.year(), date.month(), date.day());
        StartClock(LocalTime(start), alarmTime, QString());
        // A copy, handed straight to AlarmTest, which records the ring in it. The form's own
        // settings are not touched by the loop.
        TClockSettings settings = Form->Settings();
        settings.AlarmTriggeredOn = today - 1;
        AnswerAlerts();
        for (qint64 second = start; second < end; ++second) {
            Clock = LocalTime(second);
            AlarmTest(settings, Now());
        }

        // Shows that the zone really took effect; without the change of hour the day would have 24
        // hours and the other checks would prove little.
        QCOMPARE((end - start) / 3600, dayHours);
        QCOMPARE(Rings.size(), 1);
        QCOMPARE(Rings[0].At, today + ringTime);
        QCOMPARE(settings.AlarmTriggeredOn, today);
    }

    void restartTheSameDayDoesNotRingAgain() {
        StartClock(At(7, 59, 59), EncodeTime(8, 0, 0), QString());
        AnswerAlerts();
        Tick(At(8, 0));
        QCOMPARE(Rings.size(), 1);
        // Closing the form properly leaves the day of the ring in the file, where the next form
        // finds it.
        Form->close();
        Form.reset();
        QVERIFY(SettingsText().contains("AlarmTriggeredOn=" + DateToStr(Day())));

        Clock = At(10, 0);
        Form = std::make_unique<TClockForm>();
        TickTimer(*Form)->stop();
        QCOMPARE(Form->Settings().AlarmTriggeredOn, Day());
        // 10:00:01 is past the alarm time, so only the day read back from the file keeps this tick
        // silent.
        Tick(At(10, 0, 1));
        QCOMPARE(Rings.size(), 1);
        Tick(Day() + 1 + EncodeTime(8, 0, 0));
        QCOMPARE(Rings.size(), 2);
    }

    void setAtTenForNineWaitsForTomorrow() {
        StartClock(At(10, 0), EncodeTime(8, 0, 0), QString());
        // Begins with the alarm off, so that the dialog is what switches it on.
        ChangeSettings(*Form, [](TClockSettings& settings) { settings.AlarmStatus = false; });
        SetAlarm(true, QStringLiteral("09:00 AM"));
        // 09:00 has passed at 10:00, so today is marked as taken although nothing rang.
        QCOMPARE(Form->Settings().AlarmTriggeredOn, Day());
        AnswerAlerts();
        TickEveryMinute(At(10, 0), At(23, 59));
        QCOMPARE(Rings.size(), 0);
        Tick(Day() + 1 + EncodeTime(9, 0, 0));
        QCOMPARE(Rings.size(), 1);
    }

    void setAtTenForElevenGoesOffAfterAnEarlierRing() {
        StartClock(At(7, 59), EncodeTime(8, 0, 0), QString());
        AnswerAlerts();
        Tick(At(8, 0));
        QCOMPARE(Rings.size(), 1);
        // Four alert answers are still queued and would be given to the Set Alarm dialog ahead of
        // the one SetAlarm() adds.
        TNextAnswer::Clear();

        Clock = At(10, 0);
        SetAlarm(true, QStringLiteral("11:00 AM"));
        // The ring at 08:00 had taken today; setting a time still ahead frees the day again.
        QCOMPARE(Form->Settings().AlarmTriggeredOn, NeverDateTime);
        AnswerAlerts();
        TickEveryMinute(At(10, 0), At(12, 0));
        QCOMPARE(Rings.size(), 2);
        QCOMPARE(Rings[1].At, At(11, 0));
    }

    // Switched off, the alarm still takes its day by the rule; switched on again, the same rule
    // lets a time still ahead go off today.
    void offAndOnAgainResetsByTheSameRule() {
        StartClock(At(7, 59), EncodeTime(8, 0, 0), QString());
        AnswerAlerts();
        Tick(At(8, 0));
        TNextAnswer::Clear();

        Clock = At(9, 0);
        SetAlarm(false, QStringLiteral("10:00 AM"));
        QVERIFY(!Form->Settings().AlarmStatus);
        // At 09:00 the time 10:00 is still ahead, so the mark of the 08:00 ring is cleared even
        // with the alarm off.
        QCOMPARE(Form->Settings().AlarmTriggeredOn, NeverDateTime);
        Clock = At(10, 30);
        SetAlarm(false, QStringLiteral("10:00 AM"));
        // The same time set at 10:30 has passed, so today is taken until 11:00 is set below.
        QCOMPARE(Form->Settings().AlarmTriggeredOn, Day());
        SetAlarm(true, QStringLiteral("11:00 AM"));
        QVERIFY(Form->Settings().AlarmStatus);
        QCOMPARE(Form->Settings().AlarmTriggeredOn, NeverDateTime);
        AnswerAlerts();
        TickEveryMinute(At(10, 30), At(12, 0));
        QCOMPARE(Rings.size(), 2);
        QCOMPARE(Rings[1].At, At(11, 0));
    }

    // Snooze rings again, message and sound, its minutes later, and again after another Snooze;
    // OK ends the alarm for the day. The ticks between keep it silent, and each answer is kept in
    // the settings file at once.
    void snoozeRingsAgainAfterItsMinutes() {
        StartClock(At(7, 59), EncodeTime(8, 0, 0), QStringLiteral("/s/bell.wav"));
        ChangeSettings(*Form, [](TClockSettings& settings) { settings.SnoozeMinutes = 5; });
        // Snooze for the messages of 08:00 and 08:05, then OK for the one of 08:10.
        AnswerAlerts({true, true, false});
        TickEverySecond(At(8, 0), At(8, 0, 1));
        // Read while the form is still open, so the snooze was written when it was chosen and not
        // at the end of the program.
        QVERIFY(SettingsText().contains("SnoozedUntil=2026-12-22T08:05:00"));
        for (int minute = 1; minute <= 30; ++minute)
            Tick(At(8, minute));
        QCOMPARE(RingTimes(), (QList<TDateTime>{At(8, 0), At(8, 5), At(8, 10)}));
        for (const TRing& ring : Rings) {
            QCOMPARE(ring.Caption, QStringLiteral("Alarm Clock: 08:00:00"));
            QCOMPARE(ring.SoundFile, QStringLiteral("/s/bell.wav"));
            QVERIFY(ring.Snooze);
        }
        QCOMPARE(Form->Settings().SnoozedUntil, NeverDateTime);
        // An empty value in the file stands for no snooze.
        QVERIFY(SettingsText().contains("SnoozedUntil=\n"));
        // The OK took only its own day; the next one rings as usual.
        Tick(Day() + 1 + EncodeTime(8, 0, 0));
        QCOMPARE(Rings.size(), 4);
    }

    // The snooze is a wall-clock time in the settings file: a clock started again before it
    // waits for it, one started after it rings at once.
    void snoozeSurvivesARestart_data() {
        QTest::addColumn<TDateTime>("restartAt");
        QTest::addColumn<TDateTime>("ringAt");
        // The snooze length is left at the form's default, which makes 08:00 plus ten minutes
        // 08:10.
        QTest::newRow("restarted-before") << At(8, 3) << At(8, 10);
        QTest::newRow("restarted-after") << At(9, 0) << At(9, 0);
        // 07:00 is before that day's own alarm, so a ring there can only be the snooze left from
        // the day before.
        QTest::newRow("restarted-next-day")
            << Day() + 1 + EncodeTime(7, 0, 0) << Day() + 1 + EncodeTime(7, 0, 0);
    }
    void snoozeSurvivesARestart() {
        QFETCH(TDateTime, restartAt);
        QFETCH(TDateTime, ringAt);
        StartClock(At(7, 59), EncodeTime(8, 0, 0), QString());
        AnswerAlerts({true});
        Tick(At(8, 0));
        // Killed: nothing is written on the way out.
        Form.reset();

        Clock = restartAt;
        Form = std::make_unique<TClockForm>();
        TickTimer(*Form)->stop();
        QCOMPARE(Form->Settings().SnoozedUntil, At(8, 10));
        // Ticks before the restart are left out so that time doesn't run backwards. Restarted at
        // 09:00, the form gets a single tick.
        for (const TDateTime tick : {restartAt, At(8, 9, 59), At(8, 10), At(8, 11)})
            if (tick >= restartAt)
                Tick(tick);
        QCOMPARE(RingTimes(), (QList<TDateTime>{At(8, 0), ringAt}));
    }

    // Set back after the snooze, the clock waits for the wall time to come again; put forward
    // past it, it rings at the first tick; the day of the alarm stays taken either way.
    void snoozeOverClockJumps_data() {
        QTest::addColumn<QList<TDateTime>>("ticks");
        QTest::addColumn<QList<TDateTime>>("rings");
        // The snooze ends at 08:10 by the wall clock. The 08:09 tick is past the alarm time but
        // silent, as the day is taken and the snooze still runs.
        QTest::newRow("set-back-an-hour")
            << QList<TDateTime>{At(8, 0), At(7, 1), At(7, 30), At(8, 9), At(8, 10), At(8, 11)}
            << QList<TDateTime>{At(8, 0), At(8, 10)};
        QTest::newRow("set-forward-past-it")
            << QList<TDateTime>{At(8, 0), At(8, 1), At(12, 0), At(12, 0, 1)}
            << QList<TDateTime>{At(8, 0), At(12, 0)};
        // The snooze of 23:55 ends at 00:05 on the next date. Its ring there must not take that
        // date, so the alarm still rings at 23:55 that evening.
        QTest::newRow("snoozed-over-midnight")
            << QList<TDateTime>{At(23, 55), Day() + 1 + EncodeTime(0, 4, 59),
                                Day() + 1 + EncodeTime(0, 5, 0), Day() + 1 + EncodeTime(23, 55, 0)}
            << QList<TDateTime>{At(23, 55), Day() + 1 + EncodeTime(0, 5, 0),
                                Day() + 1 + EncodeTime(23, 55, 0)};
    }
    void snoozeOverClockJumps() {
        QFETCH(QList<TDateTime>, ticks);
        QFETCH(QList<TDateTime>, rings);
        // Takes the time of day from the first tick, so each row's first tick falls exactly on the
        // alarm.
        const TDateTime alarm = ticks.first() - std::trunc(ticks.first());
        StartClock(ticks.first(), alarm, QString());
        AnswerAlerts({true});
        for (const TDateTime tick : ticks)
            Tick(tick);
        QCOMPARE(RingTimes(), rings);
    }

    // Across a change of daylight saving the snooze keeps to the wall clock: into a skipped hour
    // it rings as the clock leaves it, and in a repeated hour it waits for the hour to pass.
    void snoozeAcrossDaylightSaving_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<TDateTime>("alarmTime");
        QTest::addColumn<TDateTime>("snoozeRing");
        QTest::addColumn<int>("realMinutes");
        // 01:55 plus ten minutes is 02:05, which this day skips. The clock leaves 01:59:59 for
        // 03:00:00, only five real minutes after the first ring.
        QTest::newRow("new-york-forward-into-the-skipped-hour")
            << QByteArray("America/New_York") << QDate(2026, 3, 8) << EncodeTime(1, 55, 0)
            << EncodeTime(3, 0, 0) << 5;
        // Five minutes after the ring 02:00 becomes 01:00 again. The snooze to 02:05 then waits
        // out the repeated hour and five minutes more: 5 + 60 + 5 = 70.
        QTest::newRow("new-york-back-in-the-repeated-hour")
            << QByteArray("America/New_York") << QDate(2026, 11, 1) << EncodeTime(1, 55, 0)
            << EncodeTime(2, 5, 0) << 70;
        QTest::newRow("berlin-back-in-the-repeated-hour")
            << QByteArray("Europe/Berlin") << QDate(2026, 10, 25) << EncodeTime(2, 55, 0)
            << EncodeTime(3, 5, 0) << 70;
    }
    void snoozeAcrossDaylightSaving() {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, date);
        QFETCH(TDateTime, alarmTime);
        QFETCH(TDateTime, snoozeRing);
        QFETCH(int, realMinutes);
        const TTimeZone inZone(zone);
        const qint64 start = QDateTime(date, QTime(0, 0)).toSecsSinceEpoch();
        const qint64 end = QDateTime(date.addDays(1), QTime(0, 0)).toSecsSinceEpoch();
        const TDateTime today = EncodeDate(date.year(), date.month(), date.day());
        StartClock(LocalTime(start), alarmTime, QString());
        AnswerAlerts({true});
        // Real seconds, as wall times alone can't tell how long the snooze lasted when an hour is
        // skipped or repeated.
        QList<qint64> rangAt;
        TClockSettings settings = Form->Settings();
        for (qint64 second = start; second < end; ++second) {
            Clock = LocalTime(second);
            // AlarmTest returns true when it rang, which ties each ring to its real second.
            if (AlarmTest(settings, Now()))
                rangAt.append(second);
        }

        // Comes before the next check, which needs two entries: with too few rings this comparison
        // ends the test first.
        QCOMPARE(RingTimes(), (QList<TDateTime>{today + alarmTime, today + snoozeRing}));
        QCOMPARE((rangAt[1] - rangAt[0]) / 60, realMinutes);
    }

    // Setting the alarm anew ends its snooze.
    void setAlarmEndsTheSnooze() {
        StartClock(At(7, 59), EncodeTime(8, 0, 0), QString());
        AnswerAlerts({true});
        Tick(At(8, 0));
        TNextAnswer::Clear();
        Clock = At(8, 2);
        // 08:00 has passed at 08:02, so the alarm itself waits for tomorrow. Only a snooze that
        // survived could ring at 08:10.
        SetAlarm(true, QStringLiteral("08:00 AM"));
        QCOMPARE(Form->Settings().SnoozedUntil, NeverDateTime);
        AnswerAlerts();
        TickEveryMinute(At(8, 2), At(9, 0));
        QCOMPARE(Rings.size(), 1);
    }

    void setAlarmHidesStopsAndWritesAlsoAfterCancel_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("timeLine");
        QTest::newRow("cancel") << false << "AlarmTime=12:00:00";
        QTest::newRow("ok") << true << "AlarmTime=11:00:00";
    }
    void setAlarmHidesStopsAndWritesAlsoAfterCancel() {
        QFETCH(bool, ok);
        QFETCH(QString, timeLine);
        StartClock(At(10, 0), EncodeTime(12, 0, 0), QString());
        ChangeSettings(*Form, [](TClockSettings& settings) { settings.AlarmStatus = false; });
        Form->show();
        // StartClock() stopped the timer; it has to run here for the dialog's effect on it to be
        // seen.
        TickTimer(*Form)->start();
        // No file exists yet, so the text checked below can only come from the Set Alarm sequence.
        QVERIFY(!QFile::exists(GetSettingsFileName()));
        // Stays false if the dialog never opens, so the check after the trigger would fail.
        bool hiddenAndStopped = false;
        TNextAnswer::Queue([&](QDialog& shown) {
            auto* alarm = qobject_cast<TAlarmSetDialog*>(&shown);
            QVERIFY(alarm);
            hiddenAndStopped = !Form->isVisible() && !TickTimer(*Form)->isActive();
            // The changes are made before either button is clicked, so the cancel row shows that
            // they are dropped.
            Control<QRadioButton>(*alarm, "AlarmOn")->click();
            Control<TOvcPictureField>(*alarm, "FTime")->setText(QStringLiteral("11:00 AM"));
            Control<QPushButton>(*alarm, ok ? "OkButton" : "CancelButton")->click();
        });
        // Returns only when the dialog is closed, so what follows sees the finished sequence.
        Control<QAction>(*Form, "SetAlarm1")->trigger();
        QVERIFY(hiddenAndStopped);
        QVERIFY(Form->isVisible());
        QVERIFY(TickTimer(*Form)->isActive());
        QCOMPARE(Form->Settings().AlarmStatus, ok);
        QCOMPARE(Form->Settings().AlarmTime, ok ? EncodeTime(11, 0, 0) : EncodeTime(12, 0, 0));
        QVERIFY(SettingsText().contains(timeLine));
        QVERIFY(SettingsText().contains(ok ? "AlarmStatus=1" : "AlarmStatus=0"));
    }

private:
    // Builds a form at the given time with an alarm that is on and has never gone off, so the
    // first tick at or after alarmTime rings even if now is already past it. The settings are
    // changed in memory only, and no settings file is written.
    void StartClock(TDateTime now, TDateTime alarmTime, const QString& sound) {
        Clock = now;
        Form = std::make_unique<TClockForm>();
        // The tests give the ticks.
        TickTimer(*Form)->stop();
        ChangeSettings(*Form, [&](TClockSettings& settings) {
            settings.AlarmStatus = true;
            settings.AlarmTime = alarmTime;
            settings.AlarmSound = sound;
            settings.AlarmMessage = QStringLiteral("Wake up");
            settings.AlarmTriggeredOn = NeverDateTime;
        });
    }

    // Does what a timer tick would do. A message that opens is answered from the queue before this
    // returns, so answers must be queued beforehand.
    void Tick(TDateTime now) {
        Clock = now;
        Form->TimerUpdate();
    }
    void TickEverySecond(TDateTime from, TDateTime to) {
        // Each moment is worked out from the start rather than from the one before, so rounding
        // errors don't add up over a long run.
        for (qint64 i = 0; from + i * EncodeTime(0, 0, 1) <= to; ++i)
            Tick(from + i * EncodeTime(0, 0, 1));
    }
    void TickEveryMinute(TDateTime from, TDateTime to) {
        for (qint64 i = 0; from + i * EncodeTime(0, 1, 0) <= to; ++i)
            Tick(from + i * EncodeTime(0, 1, 0));
    }

    // Every message that comes is noted and closed: the first ones with Snooze where snoozes
    // says so, the rest with OK; more than a few would be a fault.
    void AnswerAlerts(const QList<bool>& snoozes = {}) {
        for (int i = 0; i < 5; ++i) {
            // A short list leaves the rest at OK: {true} means Snooze once and then OK four times.
            const bool snooze = i < snoozes.size() && snoozes[i];
            // snooze is captured by value, as the answer runs long after this loop has ended.
            TNextAnswer::Queue([this, snooze](QDialog& dialog) {
                TRing ring;
                ring.At = Clock;
                ring.Caption = dialog.windowTitle();
                if (const auto* alert = qobject_cast<TAlertDialog*>(&dialog)) {
                    auto* snoozeButton = Control<QPushButton>(*alert, "SnoozeButton");
                    ring.Text = alert->ShownText();
                    ring.SoundFile = alert->SoundFile();
                    // Asks whether the button would show when its dialog does, so the answer
                    // doesn't depend on the dialog's own state.
                    ring.Snooze = snoozeButton->isVisibleTo(alert);
                    if (snooze) {
                        // Noted before the click, which closes the dialog and lets the alarm carry
                        // on.
                        Rings.append(ring);
                        snoozeButton->click();
                        return;
                    }
                } else if (const auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                    // Sound file and Snooze keep their defaults, as a plain box has neither.
                    ring.Text = box->text();
                    ring.PlainBox = true;
                }
                Rings.append(ring);
                dialog.accept();
            });
        }
    }

    QList<TDateTime> RingTimes() const {
        QList<TDateTime> times;
        for (const TRing& ring : Rings)
            times.append(ring.At);
        return times;
    }

    // Runs the clock's Set Alarm with the alarm switched on or off and the time typed in.
    void SetAlarm(bool on, const QString& timeText) {
        // Queued before the action is triggered, since the trigger doesn't return until the dialog
        // closes. Alert answers still in the queue would come first, so a test clears them before
        // calling this.
        TNextAnswer::Queue([on, timeText](QDialog& shown) {
            auto* alarm = qobject_cast<TAlarmSetDialog*>(&shown);
            QVERIFY(alarm);
            Control<QRadioButton>(*alarm, on ? "AlarmOn" : "AlarmOff")->click();
            Control<TOvcPictureField>(*alarm, "FTime")->setText(timeText);
            Control<QPushButton>(*alarm, "OkButton")->click();
        });
        Control<QAction>(*Form, "SetAlarm1")->trigger();
    }

    void WriteSettings(const QStringList& lines) {
        // A failed QVERIFY marks the test as failed but leaves only this helper; the test that
        // called it runs on.
        QVERIFY(Home->WriteSettings("[Clock]\n" + lines.join(u'\n') + u'\n'));
    }

    std::unique_ptr<TSettingsHome> Home;
    std::unique_ptr<TAlertDialog> Alert;
    // Reset and built again within a test to play a restart of the program, while Home keeps the
    // settings file.
    std::unique_ptr<TClockForm> Form;
    TSoundRecorder Recorder;
    TDateTime Clock = 0;
    QList<TRing> Rings;
};

// The class with Q_OBJECT is declared in this source file, so the code moc makes for it has to be
// included after it.
QTEST_MAIN(TestAlarmCheck)
#include "tst_alarmcheck.moc"
