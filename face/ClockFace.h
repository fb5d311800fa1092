// The clock face renderer: the date and the hands or the read-out, drawn over the face picture.
// SPDX-License-Identifier: MIT
#pragma once

#include "face/FaceLayout.h"
#include "platform/DateTime.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>

// Turns (x, y), relative to the face centre, clockwise by 6 degrees per unit.
QPoint RotatePoint(std::uint16_t units, std::int16_t x, std::int16_t y);

// The face over a picture that is never drawn on. Only what the date covers is held besides the
// picture, so a window can compose the face straight into its own buffer: restore what the last
// time drew, then draw the new time. The pixels are those of a copy of the picture with the date
// and the time drawn on it.
class TFaceComposer {
public:
    // Takes the picture, the layout in its logical pixels and the device pixels a logical one
    // has. The face is composed in device pixels: the picture is shown at the device's size
    // (shared, not copied, at ratio 1), the layout and the fonts scaled to it. True when any of
    // them differs from before, so that the whole face is to be composed anew.
    bool SetFace(const QImage& picture, const TFaceLayout& layout, qreal ratio = 1);
    // The picture in device pixels, and its size in logical ones.
    const QImage& Picture() const { return FPicture; }
    QSize Size() const { return FSize; }
    qreal Ratio() const { return FRatio; }

    // All areas below are in device pixels.
    // Copies area of the face without the time onto view, an RGB32 image of the picture's size.
    void Restore(QImage& view, const QRect& area) const;
    // Draws the hands or the read-out for time on view; returns the part it touched.
    QRect DrawTime(QImage& view, TDateTime time, bool blinkOn) const;
    // A rectangle DrawTime(time, blinkOn) touches nothing outside of.
    QRect TimeBounds(TDateTime time, bool blinkOn) const;
    // The face without the time, and the whole face at time, each in a new image.
    QImage Background() const;
    QImage Composed(TDateTime time, bool blinkOn) const;

private:
    QImage FPicture;
    qint64 FSourceKey = 0;
    QSize FSize;
    qreal FRatio = 1;
    TFaceLayout FLayout;
    // The layout in device pixels.
    TFaceLayout FDevice;
    bool FHasLayout = false;
    // What the date covers, with the date drawn on it.
    QImage FDatePatch;
    QRect FDateArea;
};

// A face kept drawn in a picture of its own, tick by tick: each drawing restores only what the
// previous one drew, so a tick costs the same for any picture size. Whoever shows the face owns
// one, and with it what the last drawing covered.
class TFaceDrawing {
public:
    // Draws the face of layout over picture at time, at ratio device pixels a logical one (the
    // drawing is then larger than picture by that ratio). Returns the part of Picture() that may
    // differ from what the previous call left there: repainting that part of a window that showed
    // the previous drawing shows this one.
    QRect Draw(const QImage& picture, const TFaceLayout& layout, qreal ratio, TDateTime time,
               bool blinkOn);
    // The drawing in device pixels; null before the first one.
    const QImage& Picture() const { return FPicture; }

private:
    TFaceComposer FComposer;
    QImage FPicture;
    QRect FDrawn;
};

// The text of the digital and VCR read-outs at the given time of day; empty when nothing shows.
QString ReadoutText(std::uint8_t style, bool blinkOn, TDateTime time);
