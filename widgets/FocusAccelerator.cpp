// The accelerator of a caption: Alt and the letter after its "&" move the focus to a control.
// SPDX-License-Identifier: MIT
#include "widgets/FocusAccelerator.h"

#include <QKeySequence>
#include <QShortcutEvent>
#include <QWidget>

// Each setter stores its value and runs Update, which gives back any shortcut held on the owner
// and grabs a new one from the caption if one is wanted. Qt delivers the key press to the owner as
// a Shortcut event, and the event filter installed here turns it into a focus change. FShortcutId
// ties the two halves together; 0 means nothing is grabbed.
TFocusAccelerator::TFocusAccelerator(QWidget* owner)
    : QObject(owner)
    , Owner(owner) {
    owner->installEventFilter(this);
}

void TFocusAccelerator::SetCaption(const QString& caption) {
    FCaption = caption;
    Update();
}

void TFocusAccelerator::SetActive(bool active) {
    FActive = active;
    Update();
}

void TFocusAccelerator::SetFocusControl(QWidget* control) {
    // The previous control's destroyed signal must not clear the pointer once another control has
    // taken its place.
    disconnect(FFocusControlWatch);
    FFocusControl = control;
    if (control)
        FFocusControlWatch = connect(control, &QObject::destroyed, this, [this] {
            FFocusControl = nullptr;
            Update();
        });
    Update();
}

void TFocusAccelerator::Update() {
    if (FShortcutId != 0) {
        Owner->releaseShortcut(FShortcutId);
        FShortcutId = 0;
    }
    if (!FActive || !FFocusControl)
        return;
    const QKeySequence accelerator = QKeySequence::mnemonic(FCaption);
    if (!accelerator.isEmpty())
        FShortcutId = Owner->grabShortcut(accelerator);
}

bool TFocusAccelerator::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Owner || event->type() != QEvent::Shortcut || FShortcutId == 0 ||
        static_cast<QShortcutEvent*>(event)->shortcutId() != FShortcutId)
        return false;
    if (Owner->isEnabled() && FFocusControl && FFocusControl->isEnabled() &&
        FFocusControl->isVisible() && FFocusControl->focusPolicy() != Qt::NoFocus)
        FFocusControl->setFocus(Qt::ShortcutFocusReason);
    // The shortcut counts as handled even when the control can't take the focus just now.
    return true;
}
