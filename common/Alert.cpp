// The alert dialog, its sound, and the roads by which ShowAlert shows a message.
#include "common/Alert.h"

#include "common/DialogHook.h"
#include "common/MessageLayout.h"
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
    : TMessageForm(QStringLiteral(":/alert.xpm"), QPoint(8, 64), QSize(271, 137), parent)
    , OkButton(AddButton(tr("OK"), QStringLiteral(":/okglyph.xpm"), QPoint(95, 88), mrOk)) {
    OkButton->setDefault(true);
}

TAlertDialog::~TAlertDialog() {
    if (AlertDialog == this)
        AlertDialog = nullptr;
}

void TAlertDialog::LayOut(const QString& caption, const QString& text) {
    LayOutMessage(caption, text, OkButton->width() + 32, OkButton->height());
    OkButton->move(AlertButtonPos(size(), OkButton->size()));
}

// Only the dialog's own opening counts, not a restore of its minimised window.
void TAlertDialog::showEvent(QShowEvent* event) {
    TMessageForm::showEvent(event);
    if (event->spontaneous())
        return;
    if (SoundFile.isEmpty())
        Sounds().PlayExclamation();
    else
        Sounds().PlayFile(SoundFile);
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

void ShowAlert(const QString& caption, const QString& text, const QString& sound) {
    if (!HasWidgets()) {
        PrintMessage(caption, text);
        return;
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
            dialog->LayOut(caption, text);
            dialog->SoundFile = sound;
            const TScreenCursor arrow{QCursor(Qt::ArrowCursor)};
            ExecModal(*dialog);
            return;
        }
    } catch (...) {
        // Any failure shows the text in the plain box below.
    }
    try {
        ShowPlainMessage(text);
    } catch (...) {
        // Nothing is left to show the message with.
    }
}
