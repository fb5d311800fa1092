// Tests of the alarm dialog: the controls that follow the radio buttons and the sound name, the
// days in the locale's week, the snooze, the speaker and browse buttons, help, and what OK and
// Cancel leave in the alarm's fields.
// SPDX-License-Identifier: MIT
#include "dialogs/Alarm.h"

#include "controls/KelSpeed.h"
#include "messages/DialogHook.h"
#include "platform/Sound.h"
#include "platform/SoundFile.h"
#include "selectors/Filesel.h"
#include "support/DialogDriver.h"
#include "support/SelectorFixture.h"
#include "support/SettingsHome.h"
#include "widgets/Help.h"
#include "widgets/PictureField.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The alarm's fields as the clock holds them.
struct TAlarm {
    // Several tests fill these fields by position, as in {true, message, sound, 0.5, true}, so a
    // field moved or inserted here changes what those lists mean. Fields left out of a list keep
    // the defaults given here.
    bool Status = false;
    QString Message = QStringLiteral("Time is up!");
    QString Sound;
    // A fraction of a day: 0.5 is noon, which the dialog shows as "12:00 PM".
    TDateTime Time = 0.5;
    // The Browse tests of the system's open dialog switch it on.
    bool WindowsFileSelector = false;
    // One bit for each day, Monday in bit 0 and Sunday in bit 6, so 0x1F is Monday to Friday and
    // 0x40 is Sunday alone.
    std::uint8_t Days = EveryDay;
    std::int16_t SnoozeMinutes = DefaultSnoozeMinutes;

    // Runs the dialog on settings holding these fields and takes back what it hands back.
    bool Edit() {
        TClockSettings settings;
        settings.AlarmStatus = Status;
        settings.AlarmMessage = Message;
        settings.AlarmSound = Sound;
        settings.AlarmTime = Time;
        settings.WindowsFileSelector = WindowsFileSelector;
        settings.AlarmDays = Days;
        settings.SnoozeMinutes = SnoozeMinutes;
        // Does not return until the dialog is closed, so a test queues its answer before it calls
        // Edit.
        const bool ok = EditAlarm(settings);
        // The fields are copied back whatever the result, not just after OK. That is how the
        // cancel tests can see whether a refused dialog has changed the settings.
        Days = settings.AlarmDays;
        SnoozeMinutes = settings.SnoozeMinutes;
        Status = settings.AlarmStatus;
        Message = settings.AlarmMessage;
        Sound = settings.AlarmSound;
        Time = settings.AlarmTime;
        return ok;
    }
};

// Returns a reference and so cannot report a wrong dialog with a null. qFatal ends the whole test
// program instead.
TAlarmSetDialog& AlarmDialog(QDialog& dialog) {
    auto* alarm = qobject_cast<TAlarmSetDialog*>(&dialog);
    if (!alarm)
        qFatal("the dialog shown is not the alarm dialog");
    return *alarm;
}

// The dialog's controls, found by the names it gives them.
struct TAlarmControls {
    // The pointers belong to the dialog and are valid while it lives. Build this inside the
    // answer, or beside a dialog the test owns, and do not keep it after the dialog is gone.
    explicit TAlarmControls(const QDialog& dialog)
        : AlarmOff(Control<QRadioButton>(dialog, "AlarmOff"))
        , AlarmOn(Control<QRadioButton>(dialog, "AlarmOn"))
        , FMessage(Control<QLineEdit>(dialog, "FMessage"))
        , Label4(Control<QLabel>(dialog, "Label4"))
        , FSound(Control<QLineEdit>(dialog, "FSound"))
        , BrowseButton(Control<TKelSpeedButton>(dialog, "BrowseButton"))
        , SoundButton(Control<TKelSpeedButton>(dialog, "SoundButton"))
        , Label1(Control<QLabel>(dialog, "Label1"))
        , FTime(Control<TOvcPictureField>(dialog, "FTime"))
        , SnoozeLabel(Control<QLabel>(dialog, "SnoozeLabel"))
        , FSnooze(Control<QSpinBox>(dialog, "FSnooze"))
        , DaysLabel(Control<QLabel>(dialog, "DaysLabel"))
        , Bevel2(Control<QFrame>(dialog, "Bevel2"))
        , OkButton(Control<QPushButton>(dialog, "OkButton"))
        , CancelButton(Control<QPushButton>(dialog, "CancelButton"))
        , HelpButton(Control<QPushButton>(dialog, "HelpButton")) {
        // The boxes are named FDays0 to FDays6, and the number is also the day's bit in AlarmDays.
        // The text behind qPrintable lasts until the end of the statement, long enough for the
        // search.
        for (std::size_t day = 0; day < FDays.size(); ++day)
            FDays[day] = Control<QCheckBox>(dialog, qPrintable(QStringLiteral("FDays%1").arg(day)));
    }

    QRadioButton* AlarmOff;
    QRadioButton* AlarmOn;
    QLineEdit* FMessage;
    QLabel* Label4;
    QLineEdit* FSound;
    TKelSpeedButton* BrowseButton;
    TKelSpeedButton* SoundButton;
    QLabel* Label1;
    TOvcPictureField* FTime;
    QLabel* SnoozeLabel;
    QSpinBox* FSnooze;
    QLabel* DaysLabel;
    QFrame* Bevel2;
    QPushButton* OkButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
    // Monday first.
    std::array<QCheckBox*, 7> FDays;
};

// The seventeen controls that are switched together by the radio buttons: ten listed here and the
// seven day boxes. OK, Cancel and Help are left out because they do not belong to that group.
QList<QWidget*> AlarmControls(const TAlarmControls& dialog) {
    QList<QWidget*> controls{
        dialog.FMessage, dialog.Label4, dialog.FSound,      dialog.BrowseButton, dialog.SoundButton,
        dialog.Label1,   dialog.FTime,  dialog.SnoozeLabel, dialog.FSnooze,      dialog.DaysLabel};
    for (QCheckBox* box : dialog.FDays)
        controls.append(box);
    return controls;
}

// The day boxes' texts from left to right.
QStringList DayRow(const TAlarmControls& dialog) {
    QList<QCheckBox*> boxes(dialog.FDays.begin(), dialog.FDays.end());
    // FDays is always Monday first, so the order on screen has to come from the positions. In a
    // week that starts on Sunday, FDays[6] has the smallest x and its text comes first. Only x is
    // compared, which assumes that the boxes stand in one row.
    std::sort(boxes.begin(), boxes.end(),
              [](QCheckBox* a, QCheckBox* b) { return a->x() < b->x(); });
    QStringList texts;
    for (QCheckBox* box : boxes)
        texts.append(box->text());
    return texts;
}

} // namespace

class TestAlarmDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each data row. With the recorder in place, a click on the speaker
    // button leaves an entry in Calls that a test can compare.
    void init() { SetSoundService(&Recorder); }
    // The recorder is shared by all the tests, so its calls are cleared here or the next test
    // would find them. An answer left over from a failed test is dropped for the same reason.
    void cleanup() {
        TNextAnswer::Clear();
        SetSoundService(nullptr);
        Recorder.Calls.clear();
    }

    void controlsFollowTheRadioButtons_data() {
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("sound");
        QTest::newRow("off-with-sound") << false << "/sounds/bell.wav";
        QTest::newRow("off-without-sound") << false << "";
        // Opened with the alarm on and no sound name, the dialog must still enable the speaker
        // button along with the rest.
        QTest::newRow("on-without-sound") << true << "";
    }
    void controlsFollowTheRadioButtons() {
        QFETCH(bool, status);
        QFETCH(QString, sound);
        TAlarm alarm{status, QStringLiteral("Wake up"), sound, 0.5};
        TNextAnswer::Queue([&](QDialog& shown) {
            TAlarmSetDialog& dialog = AlarmDialog(shown);
            const TAlarmControls ui(dialog);
            QCOMPARE(ui.AlarmOn->isChecked(), status);
            QCOMPARE(ui.AlarmOff->isChecked(), !status);
            for (QWidget* control : AlarmControls(ui))
                QCOMPARE(control->isEnabled(), status);

            // Clicks the radio button that is not checked, so the whole group must change to the
            // opposite state.
            QTest::mouseClick(status ? ui.AlarmOff : ui.AlarmOn, Qt::LeftButton);
            for (QWidget* control : AlarmControls(ui))
                QCOMPARE(control->isEnabled(), !status);

            // Turned on, the speaker button comes on with the rest, even with no sound to play.
            QTest::mouseClick(ui.AlarmOn, Qt::LeftButton);
            // In the rows that start off, the alarm is already on by now and the second click must
            // leave it so. In the row that starts on, this click is what turns the group on again.
            for (QWidget* control : AlarmControls(ui))
                QVERIFY(control->isEnabled());
            // Each answer has to close the dialog itself, otherwise Edit would not return.
            dialog.reject();
        });
        QVERIFY(!alarm.Edit());
        QCOMPARE(TNextAnswer::Pending(), 0);
    }

    // The labels hug their text in the dialog's font: the right-aligned time label's text starts
    // where designed, over the left edge of its field.
    void labelsFitTheirText() {
        TAlarmSetDialog dialog{TClockSettings()};
        const TAlarmControls ui(dialog);
        // A size equal to the hint means that the text is neither cut off nor surrounded by spare
        // room.
        for (QLabel* label : {ui.Label4, ui.Label1, ui.SnoozeLabel, ui.DaysLabel})
            QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(ui.Label1->pos(), QPoint(35, 148));
        QCOMPARE(ui.FTime->x(), 36);
    }

    // The locale names the days and says which comes first; the bits stay Monday first.
    void daysInTheLocalesWeek_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("row");
        QTest::newRow("c") << "C" << QStringList{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        QTest::newRow("en-us") << "en_US"
                               << QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        QTest::newRow("de-de") << "de_DE"
                               << QStringList{"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."};
    }
    void daysInTheLocalesWeek() {
        QFETCH(QString, locale);
        QFETCH(QStringList, row);
        // A default-constructed QLocale is a copy of the current default, so it has to be taken
        // before setDefault replaces it.
        const QLocale saved;
        QLocale::setDefault(QLocale(locale));
        TAlarmSetDialog dialog{TClockSettings()};
        const TAlarmControls ui(dialog);
        // Put back as soon as the dialog is built and before the first check. A failing QCOMPARE
        // leaves the function at once, and the changed locale would then carry over into later
        // tests.
        QLocale::setDefault(saved);
        QCOMPARE(DayRow(ui), row);
        // Index 6 is Sunday in every locale; only its place in the row moves, to the front for
        // en_US and to the end for the others.
        QCOMPARE(ui.FDays[6]->text(), row[locale == QLatin1String("en_US") ? 0 : 6]);
        // Every box shows its whole name and stays inside the dialog, clear of its neighbour.
        for (QCheckBox* box : ui.FDays) {
            QVERIFY(box->width() >= box->sizeHint().width());
            QVERIFY(dialog.rect().contains(box->geometry()));
            // QRect's bottom is the last row of pixels inside the rectangle, so a greater y means
            // that the box starts fully below the field.
            QVERIFY(box->y() > ui.FTime->geometry().bottom());
            QVERIFY(box->geometry().bottom() < ui.Bevel2->y());
        }
        // QRect's right is the last column inside the button, hence the extra 1. In a dialog 400
        // wide, a button ending at column 391 leaves columns 392 to 399 free, which is 8.
        QCOMPARE(dialog.width() - ui.HelpButton->geometry().right() - 1, 8);
        QCOMPARE(ui.Bevel2->width(), dialog.width());
    }

    // The days and the snooze come and go with OK, and the last day kept cannot be cleared.
    void daysAndSnoozeOnOk() {
        TAlarm alarm{true, QStringLiteral("Tea"), QString(), 0.5};
        alarm.Days = 0x1F; // Monday to Friday
        alarm.SnoozeMinutes = 7;
        TNextAnswer::Queue([&](QDialog& shown) {
            TAlarmSetDialog& dialog = AlarmDialog(shown);
            const TAlarmControls ui(dialog);
            QCOMPARE(dialog.Results().AlarmDays, std::uint8_t(0x1F));
            QCOMPARE(ui.FSnooze->value(), 7);
            QCOMPARE(ui.FSnooze->minimum(), 1);
            QCOMPARE(ui.FSnooze->maximum(), 60);
            // Goes from Monday on, so Friday is the last day still checked when its turn comes.
            // Its click must be refused: 0x1F shrinks to 0x10 and not to 0.
            for (QCheckBox* box : ui.FDays)
                if (box->isChecked())
                    box->click();
            QCOMPARE(dialog.Results().AlarmDays, std::uint8_t(0x10)); // Friday stays
            // Sunday has to be added first. With both days set the value is 0x50, Friday is no
            // longer the last one and can be cleared, and 0x40 remains.
            ui.FDays[6]->click();
            ui.FDays[4]->click();
            QCOMPARE(dialog.Results().AlarmDays, std::uint8_t(0x40));
            // The spin box limits the value to its maximum, so 99 becomes the 60 expected after
            // OK.
            ui.FSnooze->setValue(99);
            QTest::mouseClick(ui.OkButton, Qt::LeftButton);
        });
        QVERIFY(alarm.Edit());
        QCOMPARE(alarm.Days, std::uint8_t(0x40));
        QCOMPARE(alarm.SnoozeMinutes, std::int16_t(60));
    }

    void speakerFollowsTheSoundName() {
        TAlarm alarm{true, QString(), QString(), 0.5};
        TNextAnswer::Queue([&](QDialog& shown) {
            TAlarmSetDialog& dialog = AlarmDialog(shown);
            const TAlarmControls ui(dialog);
            // Nothing to play: the button is on, but a click does nothing.
            QTest::mouseClick(ui.SoundButton, Qt::LeftButton);
            // An empty list shows that the click did not reach the sound service.
            QCOMPARE(Recorder.Calls, QStringList());

            // Typed key by key, as a user would, so the dialog has to react to the field's own
            // changes.
            QTest::keyClicks(ui.FSound, QStringLiteral("/s/a.wav"));
            QVERIFY(ui.SoundButton->isEnabled());
            QTest::mouseClick(ui.SoundButton, Qt::LeftButton);
            QCOMPARE(Recorder.Calls, QStringList{QStringLiteral("file:/s/a.wav")});

            // Emptying the name turns the button off, although the dialog opened with an empty
            // name and the button on. The button follows changes of the text, not merely whether
            // there is any.
            ui.FSound->clear();
            QVERIFY(!ui.SoundButton->isEnabled());
            dialog.reject();
        });
        alarm.Edit();
        QCOMPARE(TNextAnswer::Pending(), 0);
    }

    void okCopiesTheDialog_data() {
        QTest::addColumn<QString>("timeText");
        QTest::addColumn<TDateTime>("time");
        // 19:45 is 1185 of the day's 1440 minutes, so the expected value is about 0.823.
        QTest::newRow("valid-time") << "07:45 PM" << EncodeTime(19, 45, 0);
        // Hour 13 does not exist on a twelve-hour clock. OK still closes the dialog, and the time
        // becomes 0.0 instead of keeping the old noon.
        QTest::newRow("invalid-time-reads-as-midnight") << "13:45 PM" << 0.0;
    }
    void okCopiesTheDialog() {
        QFETCH(QString, timeText);
        QFETCH(TDateTime, time);
        TAlarm alarm;
        TNextAnswer::Queue([&](QDialog& shown) {
            TAlarmSetDialog& dialog = AlarmDialog(shown);
            const TAlarmControls ui(dialog);
            QCOMPARE(ui.FMessage->text(), QStringLiteral("Time is up!"));
            QCOMPARE(ui.FTime->text(), QStringLiteral("12:00 PM"));
            // A default TAlarm is off, so the fields are disabled until this click.
            QTest::mouseClick(ui.AlarmOn, Qt::LeftButton);
            ui.FMessage->setText(QStringLiteral("Tea"));
            ui.FSound->setText(QStringLiteral("/s/kettle.wav"));
            ui.FTime->setText(timeText);
            QTest::mouseClick(ui.OkButton, Qt::LeftButton);
        });
        QVERIFY(alarm.Edit());
        QVERIFY(alarm.Status);
        QCOMPARE(alarm.Message, QStringLiteral("Tea"));
        QCOMPARE(alarm.Sound, QStringLiteral("/s/kettle.wav"));
        QCOMPARE(alarm.Time, time);
    }

    void enterIsOk() {
        TAlarm alarm{true, QStringLiteral("Tea"), QString(), EncodeTime(8, 30, 0)};
        TNextAnswer::Queue([&](QDialog& shown) {
            TAlarmSetDialog& dialog = AlarmDialog(shown);
            const TAlarmControls ui(dialog);
            // Return goes to the time field and not to the OK button, so the test also shows that
            // the field does not keep the key for itself.
            QTest::keyClick(ui.FTime, Qt::Key_Return);
        });
        QVERIFY(alarm.Edit());
        QCOMPARE(alarm.Time, EncodeTime(8, 30, 0));
    }

    void cancelCopiesNothing_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("cancel-button") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("window-close-button") << 2;
    }
    void cancelCopiesNothing() {
        QFETCH(int, way);
        TAlarm alarm{false, QStringLiteral("Tea"), QStringLiteral("/s/a.wav"), EncodeTime(8, 0, 0)};
        // Stays mrNone if the answer never runs, which the comparison with mrCancel would then
        // catch.
        int result = mrNone;
        TNextAnswer::Queue([&](QDialog& shown) {
            TAlarmSetDialog& dialog = AlarmDialog(shown);
            const TAlarmControls ui(dialog);
            // Four fields are changed before the dialog is refused; without that, finding the old
            // values afterwards would prove nothing.
            ui.AlarmOn->click();
            ui.FMessage->setText(QStringLiteral("Coffee"));
            ui.FSound->clear();
            ui.FTime->setText(QStringLiteral("09:15 AM"));
            if (way == 0)
                QTest::mouseClick(ui.CancelButton, Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(ui.FMessage, Qt::Key_Escape);
            else
                dialog.close();
            // Read here because the dialog may not be there any more once Edit has returned.
            result = dialog.result();
        });
        QVERIFY(!alarm.Edit());
        QCOMPARE(result, mrCancel);
        QVERIFY(!alarm.Status);
        QCOMPARE(alarm.Message, QStringLiteral("Tea"));
        QCOMPARE(alarm.Sound, QStringLiteral("/s/a.wav"));
        QCOMPARE(alarm.Time, EncodeTime(8, 0, 0));
    }

    void browsePutsTheChosenFile_data() {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("file-chosen") << true;
        QTest::newRow("open-dialog-cancelled") << false;
    }
    void browsePutsTheChosenFile() {
        QFETCH(bool, chosen);
        QTemporaryDir sounds;
        const QString oldSound = sounds.filePath(QStringLiteral("old.wav"));
        const QString newSound = sounds.filePath(QStringLiteral("Bell.WAV"));
        // An open dialog in ExistingFile mode accepts only files that exist, so both are created,
        // empty. The temporary directory removes them at the end.
        for (const QString& name : {oldSound, newSound}) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The fifth value switches WindowsFileSelector on, so Browse opens the QFileDialog that
        // the second answer expects.
        TAlarm alarm{true, QString(), oldSound, 0.5, true};
        // The answers are used in the order in which the dialogs open, the alarm dialog first. Its
        // click on Browse runs the second dialog to its end before it returns, so the click on OK
        // already finds the chosen file in the field.
        TNextAnswer::Queue([&](QDialog& shown) {
            QTest::mouseClick(TAlarmControls(shown).BrowseButton, Qt::LeftButton);
            QTest::mouseClick(TAlarmControls(shown).OkButton, Qt::LeftButton);
        });
        TNextAnswer::Queue([&](QDialog& shown) {
            auto& open = static_cast<QFileDialog&>(shown);
            QCOMPARE(open.windowTitle(), QStringLiteral("Select Alarm Sound"));
            QCOMPARE(open.nameFilters(),
                     (QStringList{QStringLiteral("All Files (*)"),
                                  QStringLiteral("Sound (*.WAV *.wav *.OGG *.ogg "
                                                 "*.OGA *.oga *.OPUS *.opus "
                                                 "*.FLAC *.flac *.MP3 *.mp3)")}));
            QCOMPARE(open.selectedNameFilter(), QStringLiteral("All Files (*)"));
            // The open dialog starts in the directory of the current sound.
            QCOMPARE(open.directory().absolutePath(), sounds.path());
            QCOMPARE(open.fileMode(), QFileDialog::ExistingFile);
            if (!chosen) {
                open.reject();
                return;
            }
            open.selectFile(newSound);
            // Called through the QDialog reference because QFileDialog declares its own accept as
            // protected. The call is virtual, so QFileDialog's version still runs.
            shown.accept();
        });
        QVERIFY(alarm.Edit());
        QCOMPARE(TNextAnswer::Pending(), 0);
        QCOMPARE(alarm.Sound, chosen ? newSound : oldSound);
    }

    void browseOpensTheFileSelector_data() {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("file-chosen") << true;
        QTest::newRow("selector-cancelled") << false;
    }
    void browseOpensTheFileSelector() {
        QFETCH(bool, chosen);
        const TSettingsHome home;
        QTemporaryDir sounds;
        const QString oldSound = sounds.filePath(QStringLiteral("old.wav"));
        // Neither file is created in this test, yet the selector is expected to hand back the new
        // name.
        const QString newSound = sounds.filePath(QStringLiteral("Bell.WAV"));
        // WindowsFileSelector keeps its default of false, which makes Browse open
        // TFileSelectorDialog; the cast in the second answer fails for another dialog.
        TAlarm alarm{true, QString(), oldSound, 0.5};
        TNextAnswer::Queue([&](QDialog& shown) {
            QTest::mouseClick(TAlarmControls(shown).BrowseButton, Qt::LeftButton);
            QTest::mouseClick(TAlarmControls(shown).OkButton, Qt::LeftButton);
        });
        TNextAnswer::Queue([&](QDialog& shown) {
            auto* selector = qobject_cast<TFileSelectorDialog*>(&shown);
            QVERIFY(selector);
            QCOMPARE(selector->windowTitle(), QStringLiteral("Select Alarm Sound"));
            const TFileSelectorView ui(*selector);
            QCOMPARE(ui.FileList->Directory(), sounds.path());
            QCOMPARE(ui.FileList->FileMask(), SoundFileMasks());
            QVERIFY(ui.Preview->isHidden());
            QVERIFY(selector->NameRequired());
            if (!chosen) {
                ui.CancelButton->click();
                return;
            }
            // A bare name is enough: the selector joins it to the directory it shows, and the
            // alarm receives the full path.
            ui.FName->setText(QStringLiteral("Bell.WAV"));
            // click does not move the focus as a press of the mouse would, so it is taken off the
            // name field by hand first.
            ui.OkButton->setFocus();
            ui.OkButton->click();
        });
        QVERIFY(alarm.Edit());
        QCOMPARE(TNextAnswer::Pending(), 0);
        QCOMPARE(alarm.Sound, chosen ? newSound : oldSound);
    }

    void helpShowsTheAlarmTopic() {
        SetHelpFile(QStringLiteral("PXWIN.HLP"));
        TAlarm alarm;
        TNextAnswer::Queue([&](QDialog& shown) {
            QTest::mouseClick(TAlarmControls(shown).HelpButton, Qt::LeftButton);
            // Help does not block: the click returns with the alarm dialog still open, and the
            // answer has to close it.
            shown.reject();
        });
        alarm.Edit();
        // Checked after Edit has returned, so the help window must outlive the dialog that opened
        // it.
        QVERIFY(THelpWindow::Existing());
        QVERIFY(THelpWindow::Existing()->isVisible());
        QCOMPARE(THelpWindow::Existing()->CurrentTopic(), FindHelpContext(402)->File);
        // The window stays open by itself and the help file name is kept outside this test, so
        // both are put back for the tests that follow.
        THelpWindow::Existing()->close();
        SetHelpFile(QString());
    }

private:
    // The sound service holds a pointer to this member from init until cleanup, which takes it
    // back before the test object is destroyed.
    TSoundRecorder Recorder;
};

QTEST_MAIN(TestAlarmDialog)
#include "tst_alarm.moc"
