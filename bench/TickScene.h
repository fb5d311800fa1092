// One clock tick as the window runs it, on a face picture of a given size, for benchmarks.
// SPDX-License-Identifier: MIT
#pragma once

#include "settings/ClockSettings.h"
#include "widgets/MultiImage.h"

#include <QImage>
#include <QSize>

class TTickScene {
public:
    TTickScene(QSize pictureSize, std::uint8_t style);
    // Draws the face at the next second and copies the changed part to the window's picture.
    void Tick();

private:
    TPMultiImage Source;
    TPMultiImage Target;
    QImage Window;
    TScreenElements Elements = DefaultElements();
    std::uint8_t Style;
    QRect Face;
    int Second = 0;
};
