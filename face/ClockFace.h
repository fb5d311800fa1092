// The clock face renderer: the date and the hands or the read-out, drawn on a copy of the face.
#pragma once

#include "face/ClockSettings.h"
#include "platform/DateTime.h"

#include <QPoint>
#include <QRect>

#include <cstdint>

class TPMultiImage;

// Turns (x, y), relative to the face centre, clockwise by 6 degrees per unit.
QPoint RotatePoint(std::uint16_t units, std::int16_t x, std::int16_t y);

// Nearest integer, halves to the even neighbour.
int RoundHalfEven(double value);

// Makes target's picture a copy of source's and draws the face on it. Returns the part of the
// target picture that may differ from what the previous call left there: repainting that part
// of a window that showed the previous result shows this one.
//
// The copy is kept incremental: the picture with the date on it is cached on the target, and
// each call restores only what the previous call drew, so a tick costs the same for any
// picture size. The pixels are those of a full copy and redraw.
QRect DrawClock(const TPMultiImage& source, TPMultiImage& target, const TScreenElements& elements,
                bool blinkOn, bool showDate, std::uint8_t style, std::int16_t faceLeft,
                std::int16_t faceTop, std::int16_t faceWidth, std::int16_t faceHeight,
                std::int16_t dateLeft, std::int16_t dateTop, std::int16_t dateWidth,
                std::int16_t dateHeight, const TFont& timeFont, const TFont& dateFont,
                const QString& dateText);

// The text of the digital and VCR read-outs at the given time of day; empty when nothing shows.
QString ReadoutText(std::uint8_t style, bool blinkOn, TDateTime time);
