// The accelerator of a caption: Alt and the letter after its "&" move the focus to a control.
// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

class QWidget;

// Watches its owner for the shortcut it grabs there. The key is grabbed only while it can lead
// somewhere (active, with a focus control and a letter), so that otherwise it stays free for the
// rest of the window; it works while the owner is enabled and the control can take the focus.
class TFocusAccelerator : public QObject {
public:
    explicit TFocusAccelerator(QWidget* owner);

    void SetCaption(const QString& caption);
    void SetActive(bool active);
    // Cleared when the control is destroyed.
    QWidget* FocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update();

    QWidget* Owner;
    QString FCaption;
    bool FActive = true;
    QWidget* FFocusControl = nullptr;
    QMetaObject::Connection FFocusControlWatch;
    int FShortcutId = 0;
};
