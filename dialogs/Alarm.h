// The alarm dialog, where the daily alarm is switched on or off and its message, sound and time
// are set.
#pragma once

#include "platform/DateTime.h"

#include <QDialog>
#include <QString>

class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TKelSpeedButton;
class TOvcPictureField;

class TAlarmSetDialog : public QDialog {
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

    // The window's close button gives Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};

// The clock's fields that the dialog shows and, on OK, sets.
struct TAlarmFields {
    bool& Status;
    QString& Message;
    QString& Sound;
    TDateTime& Time;
};

// Shows the alarm dialog filled from alarm and, on OK, copies the dialog back into it. True on
// OK. An exception is reported; the fields copied before it keep their new values.
bool EditAlarm(const TAlarmFields& alarm);
