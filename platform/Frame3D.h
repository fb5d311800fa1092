// Three-dimensional frames and button faces drawn in the system colours.
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// A one-pixel frame along the inside of rect: topLeft on the top and left edges, bottomRight on
// the bottom and right ones (which own the corners they share). Returns the rectangle within.
QRect Frame3D(QPainter& painter, const QRect& rect, const QColor& topLeft,
              const QColor& bottomRight);

// The face of a button: button face inside a two-pixel raised border, or a sunken one when
// down. Returns the face inside the border.
QRect DrawButtonFace(QPainter& painter, const QRect& rect, bool down);
