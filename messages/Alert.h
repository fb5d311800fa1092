// The alert dialog and ShowAlert, which shows every message of the program in a balloon.
// SPDX-License-Identifier: MIT
#pragma once

#include "messages/MessageForm.h"

#include <QString>

class TAlertDialog : public TMessageForm {
    Q_OBJECT
public:
    explicit TAlertDialog(QWidget* parent = nullptr);
    // The shared AlertDialog is forgotten when it goes.
    ~TAlertDialog() override;

    // Sizes the balloon and the dialog to one message and puts OK centred below, or OK and Snooze
    // side by side around the middle.
    void LayOut(const QString& caption, const QString& text, bool withSnooze = false);

    // Played as the dialog opens, without waiting for it; when empty, the exclamation sound
    // plays. Set by ShowAlert for each message.
    QString SoundFile() const { return FSoundFile; }
    void SetSoundFile(const QString& value) { FSoundFile = value; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* OkButton;
    // Only the alarm's message shows it.
    QPushButton* SnoozeButton;
    QString FSoundFile;
};

// The one alert dialog that ShowAlert reuses, when there is one.
extern TAlertDialog* AlertDialog;

// From now on, the first alert's dialog becomes AlertDialog and stays until the application
// ends, so that a program pays for it only once it has something to say.
void KeepAlertDialog();

// Shows text under caption with the arrow cursor until the user closes it. Before AlertDialog
// exists a dialog is made for this message alone. sound plays as it opens, the exclamation sound
// when empty. While the alert dialog is on the screen, and when anything fails, the text goes to
// the plain message box instead. Never throws.
void ShowAlert(const QString& caption, const QString& text, const QString& sound = {});

// ShowAlert with a Snooze button beside OK, for the alarm's message; true when the user chose
// Snooze. The plain message box that stands in for it has no Snooze.
bool ShowAlarmAlert(const QString& caption, const QString& text, const QString& sound);

// The platform's message box with the application's title and the text alone; on a program
// without widgets the text goes to stderr.
void ShowPlainMessage(const QString& text);
