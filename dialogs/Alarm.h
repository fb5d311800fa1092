// The alarm dialog, where the daily alarm is switched on or off and its message, sound, time,
// snooze and days are set.
// SPDX-License-Identifier: MIT
#pragma once

#include "messages/ModalDialog.h"
#include "settings/ClockSettings.h"

#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TKelSpeedButton;
class TOvcPictureField;

// Opens showing the alarm fields of the settings it is given and hands back the edited copy.
class TAlarmSetDialog : public TModalDialog {
    Q_OBJECT

public:
    explicit TAlarmSetDialog(const TClockSettings& settings, QWidget* parent = nullptr);

    // The settings given, with the alarm fields as the dialog shows them.
    TClockSettings Results() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The day boxes in the locale's week order, and the dialog sized to hold them.
    void CreateDayBoxes();
    // The message, the sound, the time, the snooze and the days can be changed only while the
    // alarm is on.
    void SetAlarmControls();
    std::uint8_t AlarmDays() const;
    void SetAlarmDays(std::uint8_t days);
    void FSoundChange();
    void SoundButtonClick();
    void BrowseButtonClick();
    void HelpButtonClick();

    QRadioButton* AlarmOff;
    QRadioButton* AlarmOn;
    QFrame* Bevel1;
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
    // Monday first, as the bits of the alarm's days; on the screen in the locale's week order,
    // with its short day names.
    std::array<QCheckBox*, 7> FDays;
    QFrame* Bevel2;
    QPushButton* OkButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
    QFileDialog* OpenDialog;
    // What the dialog was given: the fields it does not show go back unchanged, and Browse opens
    // the system's open dialog when its WindowsFileSelector is on.
    TClockSettings Settings;
};

// Shows the alarm dialog filled from the alarm fields of settings and, on OK, hands back the
// edited copy. True on OK. An exception is reported and changes nothing.
bool EditAlarm(TClockSettings& settings);
