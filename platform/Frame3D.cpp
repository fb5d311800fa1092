// Three-dimensional frames and button faces drawn in the system colours.
// SPDX-License-Identifier: MIT
#include "platform/Frame3D.h"

#include "platform/Graphics.h"

#include <QPainter>

// Builds bevels from one-pixel strips: Frame3D draws one ring and returns what lies within, so
// DrawButtonFace can pass that result on for a second ring and then fill the rest. An empty
// rectangle comes back unchanged and undrawn, which lets the nesting run out quietly on tiny
// buttons.
QRect Frame3D(QPainter& painter, const QRect& rect, const QColor& topLeft,
              const QColor& bottomRight) {
    if (rect.isEmpty())
        return rect;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    return rect.adjusted(1, 1, -1, -1);
}

QRect DrawButtonFace(QPainter& painter, const QRect& rect, bool down) {
    const QColor frame = ColorToQColor(clWindowFrame);
    const QColor highlight = ColorToQColor(clBtnHighlight);
    const QColor shadow = ColorToQColor(clBtnShadow);
    const QColor face = ColorToQColor(clBtnFace);
    QRect inside =
        down ? Frame3D(painter, rect, frame, highlight) : Frame3D(painter, rect, highlight, frame);
    // A 2 by 2 button is used up by the first ring; this call then gets an empty rectangle and
    // draws nothing, and the fill below is skipped.
    inside = down ? Frame3D(painter, inside, shadow, face) : Frame3D(painter, inside, face, shadow);
    if (!inside.isEmpty())
        painter.fillRect(inside, face);
    return inside;
}
