// Test helpers for modal dialogs: finding a control by its name, acting on a dialog from inside
// its own modal loop, and recording what the plain message box would have shown.
// SPDX-License-Identifier: MIT
#pragma once

#include "messages/DialogHook.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <functional>

// The control that window names name, found as any tool finds a named child; a test cannot go on
// without it, so a missing one ends the run.
template <typename T> T* Control(const QObject& window, const char* name) {
    T* control = window.findChild<T*>(QLatin1String(name));
    if (!control)
        qFatal("%s has no %s named %s", window.metaObject()->className(),
               T::staticMetaObject.className(), name);
    return control;
}

// Acts on the next modal dialog once its modal loop runs, as a user would. act must end the
// dialog, or the loop goes on.
inline void WhenModal(std::function<void(QDialog&)> act) {
    auto* timer = new QTimer(QApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        act(*dialog);
    });
    timer->start(0);
}

// What one plain message box showed.
struct TPlainBox {
    bool Shown = false;
    QString Title;
    QString Text;
};

// Queues an answer that takes the next dialog as a plain message box and records it into box.
inline void RecordPlainBox(TPlainBox& box) {
    TNextAnswer::Queue([&box](QDialog& dialog) {
        const auto* messageBox = qobject_cast<QMessageBox*>(&dialog);
        if (!messageBox)
            return;
        box.Shown = true;
        box.Title = messageBox->windowTitle();
        box.Text = messageBox->text();
        dialog.accept();
    });
}
