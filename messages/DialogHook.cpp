// The next-answer hook: a queue of answers that modal dialogs take in place of their modal loop.
// SPDX-License-Identifier: MIT
#include "messages/DialogHook.h"

#include "messages/MessageLayout.h"
#include "platform/WindowMove.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <deque>

namespace {

std::deque<TNextAnswer::TAnswerer>& Answers() {
    static std::deque<TNextAnswer::TAnswerer> answers;
    return answers;
}

QPointer<QWidget>& MainWindow() {
    static QPointer<QWidget> window;
    return window;
}

// A window manager reads the owner as the dialog is mapped, so it is set before every showing (on
// the window that winId makes): the shared alert dialog belongs to whichever window is up when it
// opens. A hidden main window owns nothing, as a window manager may hide a dialog with its owner.
void SetOwner(QDialog& dialog) {
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner || owner->window() == &dialog)
        owner = MainWindow();
    if (owner && !owner->isVisible())
        owner = nullptr;
    dialog.winId();
    if (QWindow* window = dialog.windowHandle()) {
        window->setTransientParent(owner ? owner->window()->windowHandle() : nullptr);
        // Only the buttons the dialog names, whatever the window manager adds of its own.
        SetWindowFunctions(*window, dialog.windowFlags(),
                           dialog.minimumSize() != dialog.maximumSize());
    }
    // Qt would centre a dialog on the window it belongs to: ours stand in the middle of the
    // screen. Dialogs with a parent widget and dialogs that placed themselves stay where they are.
    if (dialog.parentWidget() || dialog.testAttribute(Qt::WA_Moved))
        return;
    if (dialog.layout())
        dialog.adjustSize();
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        dialog.move(CentredIn(screen->availableGeometry(), dialog.size()));
}

// Shows the dialog modal, as exec() does but without the loop, for as long as it lives; a
// dialog that refused to close, or an answer that threw, still leaves the screen at the end.
class TShownModal {
public:
    explicit TShownModal(QDialog& dialog)
        : Dialog(dialog)
        , WasModal(dialog.testAttribute(Qt::WA_ShowModal)) {
        Dialog.setAttribute(Qt::WA_ShowModal, true);
        Dialog.setResult(mrNone);
        Dialog.show();
    }
    ~TShownModal() {
        Dialog.hide();
        Dialog.setAttribute(Qt::WA_ShowModal, WasModal);
    }
    TShownModal(const TShownModal&) = delete;
    TShownModal& operator=(const TShownModal&) = delete;

private:
    QDialog& Dialog;
    bool WasModal;
};

} // namespace

void TNextAnswer::Queue(int result) {
    Queue([result](QDialog& dialog) { dialog.done(result); });
}

void TNextAnswer::Queue(TAnswerer answerer) {
    Answers().push_back(std::move(answerer));
}

int TNextAnswer::Pending() {
    return static_cast<int>(Answers().size());
}

void TNextAnswer::Clear() {
    Answers().clear();
}

void SetMainWindow(QWidget* window) {
    MainWindow() = window;
}

void BringProgramToFront() {
    QWidget* front = QApplication::activeModalWidget();
    if (front) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isModal() && window->isVisible() && window->isMinimized())
                window->showNormal();
        }
    } else {
        front = MainWindow();
    }
    if (!front)
        return;
    front->showNormal();
    front->raise();
    front->activateWindow();
}

int ExecModal(QDialog& dialog) {
    SetOwner(dialog);
    if (Answers().empty()) {
        // Without a window manager no one gives the keyboard back to the window that had it.
        const QPointer<QWidget> active = QApplication::activeWindow();
        const int result = dialog.exec();
        if (active && active->isVisible())
            active->activateWindow();
        return result;
    }
    // Taken before it acts, so that a dialog it opens takes the answer after it.
    const TNextAnswer::TAnswerer answerer = std::move(Answers().front());
    Answers().pop_front();
    const TShownModal shown(dialog);
    answerer(dialog);
    if (dialog.isVisible())
        dialog.close();
    return dialog.result();
}
