// The paint box: shows its picture and reports presses, moves and releases.
#include "platform/widgets/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent) {
    // Moves without a button pressed are reported too, for cursor feedback.
    setMouseTracking(true);
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), Image, event->rect());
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
