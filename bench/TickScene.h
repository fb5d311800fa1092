// One clock tick as the window runs it, on a given face picture and screen ratio, for benchmarks.
// SPDX-License-Identifier: MIT
#pragma once

#include "face/ClockFace.h"

#include <QImage>
#include <QRect>

#include <cstdint>

class TTickScene {
public:
    // The face over picture in the given style, with the date, composed at ratio device pixels a
    // logical one.
    TTickScene(const QImage& picture, std::uint8_t style, qreal ratio = 1);
    // What the window does each second: restores what the last time and the new one cover in its
    // buffer, then draws the new time there.
    void Tick();

private:
    TFaceComposer Face;
    QImage Buffer;
    QRect Drawn;
    int Second = 0;
};

// A plain picture of the given size, as a face of the user's.
QImage PlainPicture(QSize size);
