// What the alert and question dialogs share: the face, the balloon, the measuring label and the
// layout of a message between them.
// SPDX-License-Identifier: MIT
#pragma once

#include "messages/ModalDialog.h"

#include <QString>

class QPushButton;
class TBalloon;
class TCustomLabel;
class TKelImage;

class TMessageForm : public TModalDialog {
    Q_OBJECT
public:
    static constexpr QSize ButtonSize{81, 28};

    // The message as the balloon shows it: its lines broken to fit, a long path shortened.
    QString ShownText() const;

protected:
    // picture: the face's resource, named faceName for screen readers; clientSize: the client
    // area until a message lays it out.
    TMessageForm(const QString& picture, const QString& faceName, QPoint testPos, QSize clientSize,
                 QWidget* parent);

    // Gives the dialog the caption and the balloon the text, sizes and places balloon and face
    // afresh, and sizes the dialog to hold them over a row of buttons, centred on the screen.
    void LayOutMessage(const QString& caption, const QString& text, int buttonsWidth,
                       int buttonHeight);
    // A button of ButtonSize showing the glyph resource, ending the dialog with result.
    QPushButton* AddButton(const QString& caption, const QString& glyph, QPoint pos, int result);

private:
    TBalloon* Prompt;
    TKelImage* Image1;
    // Only measures the message; it is emptied before the dialog shows.
    TCustomLabel* Test;
};
