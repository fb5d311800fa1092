// The paint box: shows its picture and reports presses, moves and releases.
// SPDX-License-Identifier: MIT
#include "widgets/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent) {
    // Moves without a button pressed are reported too, for cursor feedback.
    setMouseTracking(true);
}

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Clipped to the event's area; an image of several device pixels a point keeps them all.
    painter.drawImage(QPoint(0, 0), Image);
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    Q_EMIT MouseDown(event);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT MouseMove(event);
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    Q_EMIT MouseUp(event);
}
