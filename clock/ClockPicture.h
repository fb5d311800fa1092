// The clock window's face picture: its loads with the tick paused, the palette it dithers to, and
// the watch on the window's screen.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

class QImage;
class QTimer;
class QWidget;
class TPMultiImage;

// The start-up load of background into picture, with ticks paused while it reads: the tick would
// draw a half-loaded picture. A refused file is reported and gives builtIn. Returns the name the
// window keeps: background, or empty when it was refused, so that the next save stores no name.
QString LoadBackground(const QString& background, TPMultiImage& picture, QTimer& ticks,
                       const QImage& builtIn);

// Start-up of the clock window: fills the kit's ImagePalette from the system palette, and has
// picture dither to it on a display of at most 256 colours.
void CreateImagePalette(TPMultiImage& picture);

// The system palette changed: ImagePalette is read again and background reloaded into picture
// without a message, ticks paused as at start-up. A file no longer usable gives builtIn. Returns
// the name the window keeps, as LoadBackground does.
QString PaletteChanged(const QString& background, TPMultiImage& picture, QTimer& ticks,
                       const QImage& builtIn);

// Calls changed whenever window moves to another screen, which is where the colours a display
// shows can change on Linux. The watch lives as long as window.
void WatchScreenChanges(QWidget& window, std::function<void()> changed);
