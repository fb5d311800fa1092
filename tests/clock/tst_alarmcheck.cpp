// Tests of the daily alarm: its rules, the alarm test of the clock's tick with time that jumps,
// goes back and changes for daylight saving, restarts, and the clock's Set Alarm sequence.
#include "face/AlarmCheck.h"

#include "clock/Clock1.h"
#include "common/Alert.h"
#include "common/Balloon.h"
#include "common/DialogHook.h"
#include "common/SettingsHome.h"
#include "common/Utils.h"
#include "dialogs/Alarm.h"
#include "platform/Sound.h"
#include "platform/widgets/PictureField.h"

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

// A moment is the day number plus the time as a fraction of a day, so noon is Day() + 0.5.
TDateTime At(int hour, int minute, int second = 0, int milliSecond = 0) {
    return Day() + EncodeTime(hour, minute, second, milliSecond);
}

// The local date and time of a moment, as the system clock reads it under the zone in TZ.
TDateTime LocalTime(qint64 secondsSinceEpoch) {
    // The conversion uses the zone in force, so two moments an hour apart can give the same result
    // when clocks go back.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
    const QTime time = local.time();
    return EncodeDate(local.date().year(), local.date().month(), local.date().day()) +
           EncodeTime(time.hour(), time.minute(), time.second());
}

// Gives an empty string when the file cannot be opened, so a check for a line in it then fails.
QString SettingsText() {
    QFile file(GetSettingsFileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One message that the alarm put on the screen.
struct TRing {
    // What the test clock read when the message opened, not the time the alarm was set for.
    TDateTime At = 0;
    QString Caption;
    QString Text;
    QString SoundFile;
    // Set when the message came as a QMessageBox instead of the alert dialog; SoundFile then stays
    // empty.
    bool PlainBox = false;
};

} // namespace

// Drives the alarm with a clock the tests set by hand. A tick moves Clock and runs the form's
// timer routine; a message that this opens is closed by an answer queued beforehand, which also
// notes it in Rings. Answers therefore have to be queued before the tick that needs them.
class TestAlarmCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The settings home and the clock source are in place before a test makes a form, which reads
    // its settings from that home. The source reads Clock at each call, so assigning Clock is
    // enough to move time.
    void init() {
        Home = std::make_unique<TSettingsHome>();
        SetClockSource([this] { return Clock; });
        SetSoundService(&Recorder);
        Alert = std::make_unique<TAlertDialog>();
        AlertDialog = Alert.get();
    }
    // Queued answers go first, as they refer to this object and some are usually left over. The
    // form goes before the alert dialog, the clock source and the sound recorder, so these still
    // exist while it is destroyed, and the settings home goes last.
    void cleanup() {
        TNextAnswer::Clear();
        Form.reset();
        Alert.reset();
        SetClockSource({});
        SetSoundService(nullptr);
        Recorder.Calls.clear();
        Rings.clear();
        Home.reset();
    }

    void alarmDue_data() {
        QTest::addColumn<bool>("status");
        QTest::addColumn<TDateTime>("triggeredOn");
        QTest::addColumn<TDateTime>("alarmTime");
        QTest::addColumn<TDateTime>("now");
        QTest::addColumn<bool>("due");
        const TDateTime eight = EncodeTime(8, 0, 0);
        QTest::newRow("off") << false << NeverDateTime << eight << At(9, 0) << false;
        // One millisecond before eight is still too early; the next row shows that the alarm time
        // itself counts.
        QTest::newRow("a-millisecond-early")
            << true << NeverDateTime << eight << At(7, 59, 59, 999) << false;
        QTest::newRow("exactly-on-time") << true << NeverDateTime << eight << At(8, 0) << true;
        // A missed alarm stays due until the day ends.
        QTest::newRow("later-that-day") << true << NeverDateTime << eight << At(23, 59, 59) << true;
        // The day it last went off equals today, which blocks it although nine is past eight.
        QTest::newRow("gone-off-today") << true << Day() << eight << At(9, 0) << false;
        QTest::newRow("gone-off-yesterday") << true << Day() - 1 << eight << At(8, 0) << true;
        // An alarm time of 0.0 is due as soon as the date changes, since the day noted is then
        // yesterday.
        QTest::newRow("midnight-alarm-at-midnight") << true << Day() - 1 << 0.0 << At(0, 0) << true;
    }
    void alarmDue() {
        QFETCH(bool, status);
        QFETCH(TDateTime, triggeredOn);
        QFETCH(TDateTime, alarmTime);
        QFETCH(TDateTime, now);
        QFETCH(bool, due);
        QCOMPARE(AlarmDue(status, triggeredOn, alarmTime, now), due);
    }

    void triggeredOnWhenSet_data() {
        QTest::addColumn<TDateTime>("alarmTime");
        QTest::addColumn<TDateTime>("now");
        QTest::addColumn<TDateTime>("triggeredOn");
        // Nine has passed at ten, so today is noted as if the alarm had gone off, and the next
        // chance is tomorrow.
        QTest::newRow("set-at-10-for-9-waits-for-tomorrow")
            << EncodeTime(9, 0, 0) << At(10, 0) << Day();
        // Eleven is still ahead, so no day is noted and today stays open.
        QTest::newRow("set-at-10-for-11-goes-off-today")
            << EncodeTime(11, 0, 0) << At(10, 0) << NeverDateTime;
        QTest::newRow("set-on-the-alarm-time")
            << EncodeTime(10, 0, 0) << At(10, 0) << NeverDateTime;
        // At 10:00:01 the time 10:00:00 has passed by a second, so today is used up; in the row
        // before, equal times still leave it open.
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
        // Runs from two seconds before the alarm to three after it; the late tick that follows
        // checks that the rest of the day stays quiet.
        TickEverySecond(At(7, 59, 58), At(8, 0, 3));
        Tick(At(23, 59, 59));

        QCOMPARE(Rings.size(), 1);
        QCOMPARE(Rings[0].At, At(8, 0));
        QCOMPARE(Rings[0].Caption, QStringLiteral("Alarm Clock: 08:00:00"));
        QCOMPARE(Rings[0].Text, QStringLiteral("Wake up"));
        QCOMPARE(Rings[0].SoundFile, QStringLiteral("/s/bell.wav"));
        // The whole list is compared, so a second sound or an added exclamation would fail here.
        QCOMPARE(Recorder.Calls, QStringList{QStringLiteral("file:/s/bell.wav")});
        QCOMPARE(Form->Settings.AlarmTriggeredOn, Day());

        // The noted day is now yesterday, so the alarm is open again, but a second before eight it
        // still has to wait.
        Tick(Day() + 1 + EncodeTime(7, 59, 59));
        Tick(Day() + 1 + EncodeTime(8, 0, 0));
        QCOMPARE(Rings.size(), 2);

        // The bell belongs to the alarm: the next other message plays the exclamation.
        ShowAlert(QStringLiteral("Pellarix Clock"), QStringLiteral("Later"));
        // Two of the five queued answers went to the rings; this message takes the third.
        QCOMPARE(Rings.size(), 3);
        QCOMPARE(Recorder.Calls.last(), QStringLiteral("exclamation"));
    }

    // The timer goes on ticking behind the open message.
    void ticksWhileTheMessageIsOpenPassBy() {
        StartClock(At(8, 0), EncodeTime(8, 0, 0), QString());
        // Starts at -1 so that 0 can come only from the answer having run.
        int ringsSeenByLaterTicks = -1;
        TNextAnswer::Queue([this, &ringsSeenByLaterTicks](QDialog& dialog) {
            // Queued inside the open message, so that a second alarm message would be noted and
            // closed instead of waiting for a user.
            AnswerAlerts();
            Tick(At(8, 0, 1));
            Tick(At(8, 0, 2));
            ringsSeenByLaterTicks = static_cast<int>(Rings.size());
            dialog.accept();
        });
        Tick(At(8, 0));
        QCOMPARE(ringsSeenByLaterTicks, 0);
        // The one message that did open was closed by the answer above, which adds nothing to
        // Rings.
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
        // Drops whatever showing the dialog may have recorded, so the empty list below speaks of
        // the alarm alone.
        Recorder.Calls.clear();
        AnswerAlerts();
        Tick(At(8, 0));
        AlertDialog->hide();

        QCOMPARE(Rings.size(), 1);
        QVERIFY(Rings[0].PlainBox);
        QCOMPARE(Rings[0].Caption, QGuiApplication::applicationDisplayName());
        QCOMPARE(Rings[0].Text, QStringLiteral("Wake up"));
        QCOMPARE(Recorder.Calls, QStringList());
        // The alarm's bell must not be left on the alert dialog, which was showing another
        // message.
        QVERIFY(AlertDialog->SoundFile.isEmpty());
        // The plain box counts as going off too, so later ticks that day do not repeat it.
        QCOMPARE(Form->Settings.AlarmTriggeredOn, Day());
    }

    void startedAfterTheAlarmTime_data() {
        QTest::addColumn<QString>("triggeredOnLine");
        QTest::newRow("never-gone-off") << "";
        QTest::newRow("gone-off-yesterday") << "AlarmTriggeredOn=" + DateToStr(Day() - 1);
    }
    void startedAfterTheAlarmTime() {
        QFETCH(QString, triggeredOnLine);
        // Written before the form is made, as the form takes its settings from the file then. The
        // first row leaves a blank line where the day would stand.
        WriteSettings({QStringLiteral("AlarmStatus=1"), QStringLiteral("AlarmTime=12:00:00"),
                       triggeredOnLine});
        Clock = At(12, 30);
        Form = std::make_unique<TClockForm>();
        Form->Timer1->stop();
        AnswerAlerts();
        // The clock starts half an hour late and the first tick rings; the caption still names the
        // set time, 12:00:00, not 12:30:01.
        Tick(At(12, 30, 1));
        QCOMPARE(Rings.size(), 1);
        QCOMPARE(Rings[0].Caption, QStringLiteral("Alarm Clock: 12:00:00"));
    }

    void unevenTime_data() {
        QTest::addColumn<QList<TDateTime>>("ticks");
        QTest::addColumn<QList<TDateTime>>("rings");
        // No tick falls between seven and one o'clock, so the eight o'clock alarm rings late, at
        // 13:00, and the ticks after it find the day used up.
        QTest::newRow("suspended-over-the-alarm")
            << QList<TDateTime>{At(7, 0), At(13, 0), At(13, 0, 1), At(13, 0, 2)}
            << QList<TDateTime>{At(13, 0)};
        // The clock passes eight twice on the same date. The day noted at the first ring keeps the
        // second from ringing.
        QTest::newRow("set-back-an-hour-after-the-ring")
            << QList<TDateTime>{At(8, 0), At(8, 0, 1), At(7, 0, 1), At(7, 30), At(8, 0), At(8, 30)}
            << QList<TDateTime>{At(8, 0)};
        // The jump lands at seven the next day: the new date opens the alarm again, but it still
        // waits for eight.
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
        // Comparing the list of times catches a missing, an extra and a misplaced ring at once.
        QCOMPARE(rungAt, rings);
    }

    // The clock reads local time, so across a change the time of day jumps or comes twice.
    void daylightSavingChange_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<TDateTime>("alarmTime");
        QTest::addColumn<int>("dayHours");
        QTest::addColumn<TDateTime>("ringTime");
        // Clocks go from 01:59:59 to 03:00:00, so 02:30 is not read at all; the first reading past
        // it is 03:00, on a day of 23 hours.
        QTest::newRow("new-york-forward-alarm-in-the-skipped-hour")
            << QByteArray("America/New_York") << QDate(2026, 3, 8) << EncodeTime(2, 30, 0) << 23
            << EncodeTime(3, 0, 0);
        // 01:30 is read twice, an hour apart, on a day of 25 hours. The first reading rings and
        // the noted day silences the second.
        QTest::newRow("new-york-back-alarm-in-the-repeated-hour")
            << QByteArray("America/New_York") << QDate(2026, 11, 1) << EncodeTime(1, 30, 0) << 25
            << EncodeTime(1, 30, 0);
        // The same skip from 02:00 to 03:00, under European rules.
        QTest::newRow("berlin-forward-alarm-in-the-skipped-hour")
            << QByteArray("Europe/Berlin") << QDate(2026, 3, 29) << EncodeTime(2, 30, 0) << 23
            << EncodeTime(3, 0, 0);
        // At 03:00 clocks return to 02:00, so here it is 02:30 that comes twice.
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
        const QByteArray oldZone = qgetenv("TZ");
        // qgetenv gives an empty array both for an unset and for an empty variable, so whether it
        // was set is kept apart.
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", zone);
        // Makes the C library read the changed TZ; it is called again after the old value is back.
        tzset();
        // Both ends are local midnights turned into absolute seconds, so their distance is the
        // real length of the day, not a fixed 86400 seconds.
        const qint64 start = QDateTime(date, QTime(0, 0)).toSecsSinceEpoch();
        const qint64 end = QDateTime(date.addDays(1), QTime(0, 0)).toSecsSinceEpoch();

        const TDateTime today = EncodeDate(date.year(), date.month(), date.day());
        StartClock(LocalTime(start), alarmTime, QString());
        // Yesterday is noted, as for an alarm that rang the day before, so the whole day is open.
        Form->Settings.AlarmTriggeredOn = today - 1;
        AnswerAlerts();
        for (qint64 second = start; second < end; ++second) {
            Clock = LocalTime(second);
            // Calls the alarm test directly instead of the full tick, as the loop makes 82,800 to
            // 90,000 passes.
            AlarmTest(Form->Settings, Now());
        }
        // The zone is put back before the first comparison, because a failed QCOMPARE returns at
        // once and would leave the zone set for the tests that follow.
        if (hadZone)
            qputenv("TZ", oldZone);
        else
            qunsetenv("TZ");
        tzset();

        // 82,800 seconds give 23 and 90,000 give 25, which shows that the zone really changed on
        // this date.
        QCOMPARE((end - start) / 3600, dayHours);
        QCOMPARE(Rings.size(), 1);
        QCOMPARE(Rings[0].At, today + ringTime);
        QCOMPARE(Form->Settings.AlarmTriggeredOn, today);
    }

    void restartTheSameDayDoesNotRingAgain() {
        StartClock(At(7, 59, 59), EncodeTime(8, 0, 0), QString());
        AnswerAlerts();
        Tick(At(8, 0));
        QCOMPARE(Rings.size(), 1);
        Form->close();
        Form.reset();
        // The day has to be in the file by now, as the second form knows about the ring only from
        // there.
        QVERIFY(SettingsText().contains("AlarmTriggeredOn=" + DateToStr(Day())));

        Clock = At(10, 0);
        Form = std::make_unique<TClockForm>();
        Form->Timer1->stop();
        QCOMPARE(Form->Settings.AlarmTriggeredOn, Day());
        // Two hours past the alarm time, so only the day read back from the file keeps it quiet.
        Tick(At(10, 0, 1));
        QCOMPARE(Rings.size(), 1);
        Tick(Day() + 1 + EncodeTime(8, 0, 0));
        QCOMPARE(Rings.size(), 2);
    }

    void setAtTenForNineWaitsForTomorrow() {
        StartClock(At(10, 0), EncodeTime(8, 0, 0), QString());
        Form->Settings.AlarmStatus = false;
        SetAlarm(true, QStringLiteral("09:00 AM"));
        // Nine has passed at ten, so setting the alarm uses up today, and the minute ticks up to
        // 23:59 stay silent.
        QCOMPARE(Form->Settings.AlarmTriggeredOn, Day());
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
        // Four of the five answers are left. One of them would otherwise close the Set Alarm
        // dialog before the time is typed in.
        TNextAnswer::Clear();

        Clock = At(10, 0);
        SetAlarm(true, QStringLiteral("11:00 AM"));
        // The ring at eight had noted today; setting a time still ahead clears that, so the alarm
        // can go off twice on one date.
        QCOMPARE(Form->Settings.AlarmTriggeredOn, NeverDateTime);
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
        // As above, leftover answers must not reach the Set Alarm dialog.
        TNextAnswer::Clear();

        Clock = At(9, 0);
        SetAlarm(false, QStringLiteral("10:00 AM"));
        QVERIFY(!Form->Settings.AlarmStatus);
        // At nine, ten is still ahead, so the day noted by the ring at eight is cleared even
        // though the alarm is off.
        QCOMPARE(Form->Settings.AlarmTriggeredOn, NeverDateTime);
        Clock = At(10, 30);
        SetAlarm(false, QStringLiteral("10:00 AM"));
        // At 10:30 the same time has passed, so today counts as used.
        QCOMPARE(Form->Settings.AlarmTriggeredOn, Day());
        SetAlarm(true, QStringLiteral("11:00 AM"));
        QVERIFY(Form->Settings.AlarmStatus);
        // Eleven is ahead again, so switching on clears the day and the ticks below ring at
        // eleven.
        QCOMPARE(Form->Settings.AlarmTriggeredOn, NeverDateTime);
        AnswerAlerts();
        TickEveryMinute(At(10, 30), At(12, 0));
        QCOMPARE(Rings.size(), 2);
        QCOMPARE(Rings[1].At, At(11, 0));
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
        Form->Settings.AlarmStatus = false;
        Form->show();
        // StartClock stopped the timer; it has to run here so that the test can see it being
        // stopped and started again.
        Form->Timer1->start();
        // With no file yet, the lines found at the end must come from the Set Alarm sequence.
        QVERIFY(!QFile::exists(GetSettingsFileName()));
        bool hiddenAndStopped = false;
        TNextAnswer::Queue([&](QDialog& shown) {
            auto* alarm = qobject_cast<TAlarmSetDialog*>(&shown);
            QVERIFY(alarm);
            TAlarmSetDialog& dialog = *alarm;
            // Noted while the dialog is open, since the form is visible and ticking again once the
            // sequence ends.
            hiddenAndStopped = !Form->isVisible() && !Form->Timer1->isActive();
            dialog.AlarmOn->click();
            dialog.FTime->setText(QStringLiteral("11:00 AM"));
            (ok ? dialog.OkButton : dialog.CancelButton)->click();
        });
        Form->SetAlarm1Click();
        QVERIFY(hiddenAndStopped);
        QVERIFY(Form->isVisible());
        QVERIFY(Form->Timer1->isActive());
        // The alarm was switched on in the dialog in both rows; after Cancel that choice is
        // dropped, yet the file is still written, with the old values.
        QCOMPARE(Form->Settings.AlarmStatus, ok);
        QCOMPARE(Form->Settings.AlarmTime, ok ? EncodeTime(11, 0, 0) : EncodeTime(12, 0, 0));
        QVERIFY(SettingsText().contains(timeLine));
        QVERIFY(SettingsText().contains(ok ? "AlarmStatus=1" : "AlarmStatus=0"));
    }

private:
    // Makes the form at the given time, then overwrites the alarm settings in memory; the file is
    // not touched. NeverDateTime leaves the day open, so a tick at or after alarmTime rings.
    void StartClock(TDateTime now, TDateTime alarmTime, const QString& sound) {
        Clock = now;
        Form = std::make_unique<TClockForm>();
        // The tests give the ticks.
        Form->Timer1->stop();
        Form->Settings.AlarmStatus = true;
        Form->Settings.AlarmTime = alarmTime;
        Form->Settings.AlarmSound = sound;
        Form->Settings.AlarmMessage = QStringLiteral("Wake up");
        Form->Settings.AlarmTriggeredOn = NeverDateTime;
    }

    // The clock moves first, as the timer routine reads it. If a message opens, the call returns
    // after a queued answer has closed it.
    void Tick(TDateTime now) {
        Clock = now;
        Form->TimerUpdate();
    }
    void TickEverySecond(TDateTime from, TDateTime to) {
        // Multiplies the step instead of adding it up, so rounding errors do not pile up over many
        // ticks.
        for (qint64 i = 0; from + i * EncodeTime(0, 0, 1) <= to; ++i)
            Tick(from + i * EncodeTime(0, 0, 1));
    }
    void TickEveryMinute(TDateTime from, TDateTime to) {
        for (qint64 i = 0; from + i * EncodeTime(0, 1, 0) <= to; ++i)
            Tick(from + i * EncodeTime(0, 1, 0));
    }

    // Every message that comes is noted and closed with OK; more than a few would be a fault.
    void AnswerAlerts() {
        // Answers that no message uses stay queued until TNextAnswer::Clear, which matters when
        // another dialog is to be opened next.
        for (int i = 0; i < 5; ++i)
            TNextAnswer::Queue([this](QDialog& dialog) {
                TRing ring;
                // The clock stands still while a tick is handled, so this is the time of the tick
                // that opened the message.
                ring.At = Clock;
                ring.Caption = dialog.windowTitle();
                if (const auto* alert = qobject_cast<TAlertDialog*>(&dialog)) {
                    ring.Text = alert->Prompt->Caption();
                    ring.SoundFile = alert->SoundFile;
                } else if (const auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                    ring.Text = box->text();
                    ring.PlainBox = true;
                }
                Rings.append(ring);
                dialog.accept();
            });
    }

    // Runs the clock's Set Alarm with the alarm switched on or off and the time typed in.
    void SetAlarm(bool on, const QString& timeText) {
        TNextAnswer::Queue([on, timeText](QDialog& shown) {
            auto* alarm = qobject_cast<TAlarmSetDialog*>(&shown);
            // The cast gives null for any other dialog, and QVERIFY then leaves the answer before
            // the pointer is used.
            QVERIFY(alarm);
            TAlarmSetDialog& dialog = *alarm;
            (on ? dialog.AlarmOn : dialog.AlarmOff)->click();
            dialog.FTime->setText(timeText);
            dialog.OkButton->click();
        });
        // Comes after the queueing, because the call shows the dialog and needs its answer ready.
        Form->SetAlarm1Click();
    }

    void WriteSettings(const QStringList& lines) {
        // A failed QVERIFY leaves just this helper; the test is marked as failed but runs on.
        QVERIFY(Home->WriteSettings("[Clock]\n" + lines.join(u'\n') + u'\n'));
    }

    std::unique_ptr<TSettingsHome> Home;
    std::unique_ptr<TAlertDialog> Alert;
    std::unique_ptr<TClockForm> Form;
    TSoundRecorder Recorder;
    // The time given to the code under test; a test has to set it before making a form or running
    // a tick.
    TDateTime Clock = 0;
    QList<TRing> Rings;
};

QTEST_MAIN(TestAlarmCheck)
#include "tst_alarmcheck.moc"
