// The alert dialog, its sound, and the roads by which ShowAlert shows a message.
// SPDX-License-Identifier: MIT
#include "messages/Alert.h"

#include "messages/DialogHook.h"
#include "messages/MessageLayout.h"
#include "platform/Cursors.h"
#include "platform/Graphics.h"
#include "platform/Sound.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

#include <cstdio>
#include <memory>

TAlertDialog* AlertDialog = nullptr;

namespace {

constexpr int mrSnooze = 100;

bool KeepingAlertDialog = false;

// Widgets must go before the application object does.
void DeleteAlertDialog() {
    delete AlertDialog;
}

bool HasWidgets() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void PrintMessage(const QString& caption, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(WithLineFeeds(text)));
}

} // namespace

void KeepAlertDialog() {
    KeepingAlertDialog = true;
}

TAlertDialog::TAlertDialog(QWidget* parent)
    : TMessageForm(QStringLiteral("alert"), tr("Message"), QPoint(8, 64), QSize(271, 137), parent)
    , OkButton(AddButton(tr("OK"), QStringLiteral("okglyph"), QPoint(95, 88), mrOk))
    , SnoozeButton(
          AddButton(tr("&Snooze"), QStringLiteral("snoozeglyph"), QPoint(183, 88), mrSnooze)) {
    NameControls({{OkButton, "OkButton"}, {SnoozeButton, "SnoozeButton"}});
    OkButton->setDefault(true);
    SnoozeButton->hide();
}

TAlertDialog::~TAlertDialog() {
    if (AlertDialog == this)
        AlertDialog = nullptr;
}

void TAlertDialog::LayOut(const QString& caption, const QString& text, bool withSnooze) {
    SnoozeButton->setVisible(withSnooze);
    if (!withSnooze) {
        LayOutMessage(caption, text, OkButton->width() + 32, OkButton->height());
        OkButton->move(AlertButtonPos(size(), OkButton->size()));
        return;
    }
    LayOutMessage(caption, text,
                  AskButtonsWidth(OkButton->width(), SnoozeButton->width(), 0, false),
                  OkButton->height());
    const TAskButtonPlaces places =
        AskButtonPlaces(size(), OkButton->size(), SnoozeButton->width(), false);
    OkButton->move(places.YesLeft, places.Top);
    SnoozeButton->move(places.NoLeft, places.Top);
}

// Only the dialog's own opening counts, not a restore of its minimised window.
void TAlertDialog::showEvent(QShowEvent* event) {
    TMessageForm::showEvent(event);
    if (event->spontaneous())
        return;
    if (FSoundFile.isEmpty())
        Sounds().PlayExclamation();
    else
        Sounds().PlayFile(FSoundFile);
}

void ShowPlainMessage(const QString& text) {
    if (!HasWidgets()) {
        PrintMessage(QGuiApplication::applicationDisplayName(), text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    WithLineFeeds(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    ExecModal(box);
}

namespace {

// The alert dialog's result, or mrOk when the message went to the plain box.
int RunAlert(const QString& caption, const QString& text, const QString& sound, bool withSnooze) {
    if (!HasWidgets()) {
        PrintMessage(caption, text);
        return mrOk;
    }
    try {
        std::unique_ptr<TAlertDialog> single;
        if (!AlertDialog && KeepingAlertDialog) {
            AlertDialog = new TAlertDialog();
            qAddPostRoutine(DeleteAlertDialog);
        }
        TAlertDialog* dialog = AlertDialog;
        if (!dialog) {
            single = std::make_unique<TAlertDialog>();
            dialog = single.get();
        }
        // A message that comes while one is open, say from a timer, must not re-enter it.
        if (!dialog->isVisible()) {
            dialog->LayOut(caption, text, withSnooze);
            dialog->SetSoundFile(sound);
            const TScreenCursor arrow{QCursor(Qt::ArrowCursor)};
            return ExecModal(*dialog);
        }
    } catch (...) {
        // Any failure shows the text in the plain box below.
    }
    try {
        ShowPlainMessage(text);
    } catch (...) {
        // Nothing is left to show the message with.
    }
    return mrOk;
}

} // namespace

void ShowAlert(const QString& caption, const QString& text, const QString& sound) {
    RunAlert(caption, text, sound, false);
}

bool ShowAlarmAlert(const QString& caption, const QString& text, const QString& sound) {
    return RunAlert(caption, text, sound, true) == mrSnooze;
}
