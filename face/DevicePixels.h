// The mapping between a face's logical pixels and the device pixels of a screen that has more of
// them, and the rounding the face's geometry uses.
// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QtGlobal>

#include <cmath>

// Nearest integer, halves to the even neighbour. Inline: the hands round every point with it.
inline int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// The device pixels that show a rectangle of logical pixels at ratio device pixels a logical one.
// Edges are rounded, as the window system maps what it repaints, so that rectangles side by side
// share no device pixel and leave none out.
QRect DeviceRect(const QRect& logical, qreal ratio);
// The device pixels wholly inside a rectangle of logical pixels: what a repaint of it shows
// whichever way the window system rounds a fractional ratio.
QRect InnerDeviceRect(const QRect& logical, qreal ratio);
// The smallest rectangle of logical pixels that wholly holds the device pixels of device.
QRect LogicalRect(const QRect& device, qreal ratio);
