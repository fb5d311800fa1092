// One clock tick as the window runs it, on a face picture of a given size, for benchmarks.
// SPDX-License-Identifier: MIT
#pragma once

#include "face/ClockFace.h"
#include "settings/ClockSettings.h"

#include <QImage>
#include <QSize>

// The built-in face's layout with the date, in the given style.
TFaceLayout BenchLayout(std::uint8_t style);

class TTickScene {
public:
    TTickScene(QSize pictureSize, std::uint8_t style);
    // Draws the face at the next second and copies the changed part to the window's picture.
    void Tick();

private:
    QImage Source;
    TFaceDrawing Target;
    QImage Window;
    TFaceLayout Layout;
    int Second = 0;
};
