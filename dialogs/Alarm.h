// The alarm dialog, where the daily alarm is switched on or off and its message, sound and time
// are set.
#pragma once

#include "face/ClockSettings.h"

#include "common/ModalDialog.h"
#include <QString>

class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TKelSpeedButton;
class TOvcPictureField;

class TAlarmSetDialog : public TModalDialog {
    Q_OBJECT

public:
    explicit TAlarmSetDialog(QWidget* parent = nullptr);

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
    QFrame* Bevel2;
    QPushButton* OkButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
    QFileDialog* OpenDialog;

    // The message, the sound and the time can be changed only while the alarm is on.
    void SetAlarmControls();
    void FSoundChange();
    void SoundButtonClick();
    void BrowseButtonClick();
    void HelpButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the alarm dialog filled from the alarm fields of settings and, on OK, hands back the
// edited copy. True on OK. An exception is reported and changes nothing.
bool EditAlarm(TClockSettings& settings);
