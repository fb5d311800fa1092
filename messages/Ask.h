// The question dialog, AskUser and AskYesNo.
// SPDX-License-Identifier: MIT
#pragma once

#include "messages/MessageForm.h"

#include <QString>

// Made for one question and freed after it.
class TAskUserDialog : public TMessageForm {
    Q_OBJECT
public:
    explicit TAskUserDialog(QWidget* parent = nullptr);

    // Sizes the balloon and the dialog to the question, gives the buttons their captions and
    // places them; an empty cancelText keeps the third button hidden. When noText is "Cancel",
    // No shows the cancel glyph.
    void LayOut(const QString& caption, const QString& question, const QString& yesText,
                const QString& noText, const QString& cancelText);

protected:
    // Escape answers as No does; the window's close button gives Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* YesButton;
    QPushButton* NoButton;
    QPushButton* CancelButton;
};

// The modal result: mrYes, mrNo or mrCancel from the buttons, mrCancel when the window is closed,
// mrNo after a failure, which ReportException shows. Never throws.
int AskUser(const QString& caption, const QString& question, const QString& yesText,
            const QString& noText, const QString& cancelText);

// True exactly when the answer to a Yes / No question is Yes.
bool AskYesNo(const QString& caption, const QString& question);
