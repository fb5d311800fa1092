// The question dialog: its buttons, their two placements, and the question routines.
// SPDX-License-Identifier: MIT
#include "messages/Ask.h"

#include "messages/DialogHook.h"
#include "messages/Errors.h"
#include "messages/MessageLayout.h"
#include "platform/Cursors.h"

#include <QKeyEvent>
#include <QPushButton>

// Asks a question in a modal dialog with two or three buttons and returns the code of the one
// chosen. AskYesNo goes through AskUser, which builds a dialog for that one question, lays it out
// and runs it. The positions given here are only a start, since LayOut sizes the dialog to its
// text and then moves the buttons.
TAskUserDialog::TAskUserDialog(QWidget* parent)
    : TMessageForm(QStringLiteral("ask"), tr("Question"), QPoint(12, 64), QSize(273, 132), parent)
    , YesButton(AddButton(tr("Yes"), QStringLiteral("yesglyph"), QPoint(8, 88), mrYes))
    , NoButton(AddButton(tr("&No"), QStringLiteral("noglyph"), QPoint(96, 88), mrNo))
    , CancelButton(
          AddButton(tr("Cancel"), QStringLiteral("cancelglyph"), QPoint(184, 88), mrCancel)) {
    NameControls(
        {{YesButton, "YesButton"}, {NoButton, "NoButton"}, {CancelButton, "CancelButton"}});
    YesButton->setDefault(true);
    CancelButton->hide();
}

void TAskUserDialog::LayOut(const QString& caption, const QString& question, const QString& yesText,
                            const QString& noText, const QString& cancelText) {
    // An empty cancelText asks for the two-button form.
    const bool withCancel = !cancelText.isEmpty();
    LayOutMessage(
        caption, question,
        AskButtonsWidth(YesButton->width(), NoButton->width(), CancelButton->width(), withCancel),
        YesButton->height());

    YesButton->setText(yesText);
    NoButton->setText(noText);
    CancelButton->setText(cancelText);
    // A caller may word the second button as Cancel; it then takes that icon too, but its result
    // stays mrNo.
    if (noText == tr("Cancel")) {
        NoButton->setIcon(CancelButton->icon());
        NoButton->setIconSize(CancelButton->iconSize());
    }

    const TAskButtonPlaces places =
        AskButtonPlaces(size(), YesButton->size(), NoButton->width(), withCancel);
    YesButton->move(places.YesLeft, places.Top);
    NoButton->move(places.NoLeft, places.Top);
    // Without a third button CancelLeft is not used, and the hidden button keeps its x.
    CancelButton->move(withCancel ? places.CancelLeft : CancelButton->x(), places.Top);
    CancelButton->setVisible(withCancel);
}

void TAskUserDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape takes the same path as pressing No, even when Cancel is shown.
        NoButton->click();
        return;
    }
    TMessageForm::keyPressEvent(event);
}

int AskUser(const QString& caption, const QString& question, const QString& yesText,
            const QString& noText, const QString& cancelText) {
    // Stays the answer if building or running the dialog throws, so a failure never counts as
    // consent.
    int result = mrNo;
    try {
        TAskUserDialog dialog;
        dialog.LayOut(caption, question, yesText, noText, cancelText);
        const TScreenCursor arrow{QCursor(Qt::ArrowCursor)};
        result = ExecModal(dialog);
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

// Any result other than mrYes gives false, including the mrNo left by a failure.
bool AskYesNo(const QString& caption, const QString& question) {
    return AskUser(caption, question, TAskUserDialog::tr("Yes"), TAskUserDialog::tr("No"),
                   QString()) == mrYes;
}
