// The clock face renderer, and the drawing kept from tick to tick that keeps a tick's cost flat.
// SPDX-License-Identifier: MIT
#include "face/ClockFace.h"

#include "face/DevicePixels.h"
#include "face/FaceImage.h"
#include "platform/DateTime.h"

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

namespace {

// Copies area of to from from, which lies at origin on to.
void CopyRows(const QImage& from, QPoint origin, QImage& to, const QRect& area) {
    // Clipping to the area, the target and the moved source keeps the row copy inside both images.
    // A 60 by 12 source at origin 3, 84 and an area of 40 by 40 at 50, 50 share 13 by 6 pixels at
    // 50, 84, read from source column 47 on. A null source has an empty rectangle, so nothing is
    // copied.
    const QRect rect = area & to.rect() & from.rect().translated(origin);
    if (rect.isEmpty())
        return;
    const std::size_t bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(to.scanLine(y)) + rect.left(),
                    reinterpret_cast<const QRgb*>(from.constScanLine(y - origin.y())) +
                        rect.left() - origin.x(),
                    bytes);
}

void DrawCentredText(TCanvas& canvas, const QString& text, const QRect& box) {
    canvas.Brush.Style = bsClear;
    const QSize extent = canvas.TextExtent(text);
    // Both halves are rounded down separately, and text larger than the box overhangs it evenly:
    // 60 pixels of text in a box 40 wide start 10 pixels left of the box.
    canvas.TextOut(box.left() + box.width() / 2 - extent.width() / 2,
                   box.top() + box.height() / 2 - extent.height() / 2, text);
}

// What centred text touches. A canvas measures text rather than clipping it, so a one-pixel one
// tells where the text goes.
QRect MeasuredText(const TFont& font, const QString& text, const QRect& box) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas canvas(scratch);
    canvas.Font = font;
    DrawCentredText(canvas, text, box);
    return canvas.Touched();
}

// The turn of RotatePoint by units, worked out once for the points of a hand.
struct TTurn {
    double Cos;
    double Sin;

    explicit TTurn(std::uint16_t units) {
        const std::int32_t degrees = -6 * static_cast<std::int32_t>(units);
        const double theta = degrees * std::numbers::pi / 180.0;
        Cos = std::cos(theta);
        Sin = std::sin(theta);
    }
    // (x, y), relative to the face centre, turned and rounded as RotatePoint does.
    QPoint operator()(double x, double y) const {
        return QPoint(static_cast<std::int16_t>(RoundHalfEven(x * Cos + y * Sin)),
                      static_cast<std::int16_t>(RoundHalfEven(y * Cos - x * Sin)));
    }
};

std::array<QPoint, 3> Hand(std::uint16_t units, double halfWidth, double tail, double length,
                           QPoint centre) {
    const TTurn turn(units);
    return {turn(-halfWidth, tail) + centre, turn(halfWidth, tail) + centre,
            turn(0, -length) + centre};
}

// The hands in device pixels. At one device pixel a logical one the second hand is a line; at
// more it is a band as wide as a logical pixel, so that it keeps its weight.
struct THands {
    std::array<QPoint, 3> Hour;
    std::array<QPoint, 3> Minute;
    QPoint SecondTail;
    QPoint SecondTip;
    std::optional<std::array<QPoint, 4>> SecondBand;
};

// The geometry is that of the face in logical pixels, scaled to the device's.
THands HandsAt(TDateTime time, const QRect& face, qreal ratio) {
    const TTimeParts now = DecodeTime(time);
    const QPoint logicalCentre(face.left() + face.width() / 2, face.top() + face.height() / 2);
    const QPoint centre(RoundHalfEven(logicalCentre.x() * ratio),
                        RoundHalfEven(logicalCentre.y() * ratio));
    const int radius = face.width() / 2;
    const auto hourUnits = static_cast<std::uint16_t>(now.Minute / 12 + now.Hour * 5);
    const TTurn second(static_cast<std::uint16_t>(now.Second));
    const double tail = 10 * ratio;
    const double tip = -radius * ratio;
    THands hands{Hand(hourUnits, 3 * ratio, 6 * ratio, (radius - radius / 3) * ratio, centre),
                 Hand(static_cast<std::uint16_t>(now.Minute), 3 * ratio, 8 * ratio,
                      (radius - 4) * ratio, centre),
                 second(0, tail) + centre, second(0, tip) + centre, std::nullopt};
    if (ratio != 1) {
        const double half = ratio / 2;
        hands.SecondBand =
            std::array<QPoint, 4>{second(-half, tail) + centre, second(half, tail) + centre,
                                  second(half, tip) + centre, second(-half, tip) + centre};
    }
    return hands;
}

void DrawHands(TCanvas& canvas, const TScreenElements& elements, const THands& hands) {
    canvas.Brush.Style = bsSolid;
    canvas.Pen.Style = psClear;
    canvas.Brush.Color = elements[eiHourHand].Color;
    canvas.Polygon(hands.Hour);
    canvas.Brush.Color = elements[eiMinuteHand].Color;
    canvas.Polygon(hands.Minute);

    if (hands.SecondBand) {
        canvas.Brush.Color = elements[eiSecondHand].Color;
        canvas.Polygon(*hands.SecondBand);
        return;
    }
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = elements[eiSecondHand].Color;
    canvas.MoveTo(hands.SecondTail.x(), hands.SecondTail.y());
    canvas.LineTo(hands.SecondTip.x(), hands.SecondTip.y());
}

// Polygons fill the pixels whose top-left points lie inside, and a one-pixel line stays between
// its ends, so the corners bound what the hands cover.
QRect HandsBounds(const THands& hands) {
    // Both ends' pixels, whichever way the line runs.
    QRect bounds = QRect(hands.SecondTail, QSize(1, 1)) | QRect(hands.SecondTip, QSize(1, 1));
    for (const auto* hand : {&hands.Hour, &hands.Minute})
        for (const QPoint& corner : *hand)
            bounds |= QRect(corner, QSize(1, 1));
    if (hands.SecondBand)
        for (const QPoint& corner : *hands.SecondBand)
            bounds |= QRect(corner, QSize(1, 1));
    return bounds;
}

void DrawReadout(TCanvas& canvas, const TFaceLayout& layout, const QString& text) {
    canvas.Font = layout.TimeFont;
    // The element's colour replaces the font's own, so a colour stored in TimeFont has no effect
    // here.
    canvas.Font.Color = layout.Elements[eiDigitDisplay].Color;
    DrawCentredText(canvas, text, layout.Face);
}

TFont DeviceFont(const TFont& font, qreal ratio) {
    TFont scaled = font;
    scaled.Height = RoundHalfEven(font.Height * ratio);
    return scaled;
}

} // namespace

QPoint RotatePoint(std::uint16_t units, std::int16_t x, std::int16_t y) {
    return TTurn(units)(x, y);
}

QString ReadoutText(std::uint8_t style, bool blinkOn, TDateTime time) {
    if (style == csDigital)
        return TimeToStr(time).left(11);
    if (style == csVCR && blinkOn)
        return QStringLiteral("12:00:00 AM");
    // The analog style and the dark half of the VCR blink end here; DrawTime and TimeBounds take
    // the empty text as nothing to draw.
    return QString();
}

bool TFaceComposer::SetFace(const QImage& picture, const TFaceLayout& shown, qreal ratio) {
    // What the date would be drawn with matters only when it shows.
    TFaceLayout layout = shown;
    if (!layout.ShowDate) {
        layout.Date = QRect();
        layout.DateFont = TFont();
        layout.DateText.clear();
    }
    if (FHasLayout && layout == FLayout && picture.cacheKey() == FSourceKey && ratio == FRatio)
        return false;
    // A new picture is scaled here once, never per tick.
    FPicture = DevicePicture(picture, ratio).convertToFormat(QImage::Format_RGB32);
    // Drawn on pixel by pixel, whatever ratio the picture says it has.
    FPicture.setDevicePixelRatio(1);
    FSourceKey = picture.cacheKey();
    FSize = picture.size();
    FRatio = ratio;
    FLayout = layout;
    FDevice = layout;
    FDevice.Face = DeviceRect(layout.Face, ratio);
    FDevice.Date = DeviceRect(layout.Date, ratio);
    FDevice.TimeFont = DeviceFont(layout.TimeFont, ratio);
    FDevice.DateFont = DeviceFont(layout.DateFont, ratio);
    FHasLayout = true;
    FDatePatch = QImage();
    FDateArea = QRect();
    if (layout.ShowDate && !FPicture.isNull()) {
        FDateArea = MeasuredText(FDevice.DateFont, layout.DateText, FDevice.Date) & FPicture.rect();
        // Drawn on the measured part alone: the text does not reach beyond it, and where it is
        // cut off, the part ends where the picture does.
        FDatePatch = FPicture.copy(FDateArea);
        TCanvas canvas(FDatePatch);
        canvas.Font = FDevice.DateFont;
        canvas.Font.Color = layout.Elements[eiDateText].Color;
        DrawCentredText(canvas, layout.DateText, FDevice.Date.translated(-FDateArea.topLeft()));
    }
    return true;
}

void TFaceComposer::Restore(QImage& view, const QRect& area) const {
    // The picture goes first, since the patch, which holds its own share of the picture under the
    // date, must end on top.
    CopyRows(FPicture, QPoint(), view, area);
    CopyRows(FDatePatch, FDateArea.topLeft(), view, area);
}

QRect TFaceComposer::DrawTime(QImage& view, TDateTime time, bool blinkOn) const {
    if (view.isNull())
        return QRect();
    TCanvas canvas(view);
    if (FLayout.Style == csAnalog) {
        DrawHands(canvas, FLayout.Elements, HandsAt(time, FLayout.Face, FRatio));
    } else {
        const QString text = ReadoutText(FLayout.Style, blinkOn, time);
        if (!text.isEmpty())
            DrawReadout(canvas, FDevice, text);
    }
    return canvas.Touched() & view.rect();
}

QRect TFaceComposer::TimeBounds(TDateTime time, bool blinkOn) const {
    if (FLayout.Style == csAnalog)
        return HandsBounds(HandsAt(time, FLayout.Face, FRatio)) & FPicture.rect();
    const QString text = ReadoutText(FLayout.Style, blinkOn, time);
    if (text.isEmpty())
        return QRect();
    return MeasuredText(FDevice.TimeFont, text, FDevice.Face) & FPicture.rect();
}

QImage TFaceComposer::Background() const {
    QImage face = FPicture.copy();
    CopyRows(FDatePatch, FDateArea.topLeft(), face, face.rect());
    return face;
}

QImage TFaceComposer::Composed(TDateTime time, bool blinkOn) const {
    QImage face = Background();
    DrawTime(face, time, blinkOn);
    face.setDevicePixelRatio(FRatio);
    return face;
}

QRect TFaceDrawing::Draw(const QImage& picture, const TFaceLayout& layout, qreal ratio,
                         TDateTime time, bool blinkOn) {
    QRect changed;
    if (FComposer.SetFace(picture, layout, ratio)) {
        FPicture = FComposer.Background();
        changed = FPicture.rect();
    } else {
        FComposer.Restore(FPicture, FDrawn);
        changed = FDrawn;
    }
    FDrawn = FComposer.DrawTime(FPicture, time, blinkOn);
    return changed | FDrawn;
}
