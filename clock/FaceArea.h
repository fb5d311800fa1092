// The clock face as screen readers know it: named as the program, its text the time when asked.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DateTime.h"

#include <QWidget>

#include <functional>

// The time in the locale's long time format, and after it the date when the face shows one.
QString SpokenTime(TDateTime now, bool showDate);

// Lies over the face and lets the mouse through to the window; it takes the keyboard focus so
// that a screen reader lands on the time. The text is made when a reader asks, and nothing is
// announced as the seconds pass. It draws only a focus frame, once Tab has brought the focus.
class TFaceArea : public QWidget {
    Q_OBJECT
public:
    using TSpokenTimeSource = std::function<QString()>;

    explicit TFaceArea(TSpokenTimeSource spokenTime, QWidget* parent = nullptr);

    QString Text() const { return FSpokenTime(); }
    bool ShowsFocus() const { return FShowsFocus; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TSpokenTimeSource FSpokenTime;
    bool FShowsFocus = false;
};
