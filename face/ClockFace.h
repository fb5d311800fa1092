// The clock face renderer: the date and the hands or the read-out, drawn over the face picture.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DateTime.h"
#include "settings/ClockSettings.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>

class TPMultiImage;

// Turns (x, y), relative to the face centre, clockwise by 6 degrees per unit.
QPoint RotatePoint(std::uint16_t units, std::int16_t x, std::int16_t y);

// Nearest integer, halves to the even neighbour.
int RoundHalfEven(double value);

// Where and how the face is drawn: everything but the time.
struct TFaceLayout {
    TScreenElements Elements;
    bool ShowDate = false;
    std::uint8_t Style = csAnalog;
    QRect Face;
    QRect Date;
    TFont TimeFont;
    TFont DateFont;
    QString DateText;
    bool operator==(const TFaceLayout&) const = default;
};

// The device pixels that show a rectangle of logical pixels at ratio device pixels a logical one.
// Edges are rounded, as the window system maps what it repaints, so that rectangles side by side
// share no device pixel and leave none out.
QRect DeviceRect(const QRect& logical, qreal ratio);
// The device pixels wholly inside a rectangle of logical pixels: what a repaint of it shows
// whichever way the window system rounds a fractional ratio.
QRect InnerDeviceRect(const QRect& logical, qreal ratio);
// The smallest rectangle of logical pixels that wholly holds the device pixels of device.
QRect LogicalRect(const QRect& device, qreal ratio);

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
    // The whole face at time, in a new image.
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

// Makes target's picture a copy of source's and draws the face on it at the clock's time, in the
// device pixels of target's screen as FaceRatio has it (target's picture is then larger than
// source's by that ratio). Returns the part of the target picture that may differ from what the
// previous call left there: repainting that part of a window that showed the previous result shows
// this one.
//
// The copy is kept incremental: a composer is kept on the target, and each call restores only
// what the previous call drew, so a tick costs the same for any picture size.
QRect DrawClock(const TPMultiImage& source, TPMultiImage& target, const TScreenElements& elements,
                bool blinkOn, bool showDate, std::uint8_t style, std::int16_t faceLeft,
                std::int16_t faceTop, std::int16_t faceWidth, std::int16_t faceHeight,
                std::int16_t dateLeft, std::int16_t dateTop, std::int16_t dateWidth,
                std::int16_t dateHeight, const TFont& timeFont, const TFont& dateFont,
                const QString& dateText);

// The text of the digital and VCR read-outs at the given time of day; empty when nothing shows.
QString ReadoutText(std::uint8_t style, bool blinkOn, TDateTime time);
