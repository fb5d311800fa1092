// A test helper that counts the paint events a widget receives and its state at the last one.
// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* widget)
        : QObject(widget)
        , Widget(widget) {
        widget->installEventFilter(this);
    }

    int Count = 0;
    bool EnabledAtLastPaint = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Count;
            EnabledAtLastPaint = Widget->isEnabled();
        }
        return false;
    }

private:
    QWidget* Widget;
};
