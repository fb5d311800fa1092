// The clock face renderer, with the per-target cache that keeps a tick's cost flat.
#include "face/ClockFace.h"

#include "platform/DateTime.h"
#include "platform/widgets/MultiImage.h"

#include <QObject>

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// The face picture with the date drawn on it, and what the last call drew over that.
class TFaceCache : public QObject {
public:
    using QObject::QObject;

    struct TKey {
        qint64 Source = 0;
        QSize Size;
        bool ShowDate = false;
        QString DateText;
        TFont DateFont;
        TColor DateColor = 0;
        QRect DateRect;
        bool operator==(const TKey&) const = default;
    };

    TKey Key;
    QImage Base;
    QRect Drawn;
    qint64 TargetKey = 0;
};

TFaceCache& CacheOf(TPMultiImage& target) {
    if (auto* cache = target.findChild<TFaceCache*>(QString(), Qt::FindDirectChildrenOnly))
        return *cache;
    return *new TFaceCache(&target);
}

void CopyRows(const QImage& from, QImage& to, const QRect& area) {
    const QRect rect = area & to.rect();
    if (rect.isEmpty())
        return;
    const std::size_t bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(to.scanLine(y)) + rect.left(),
                    reinterpret_cast<const QRgb*>(from.constScanLine(y)) + rect.left(), bytes);
}

void DrawCentredText(TCanvas& canvas, const QString& text, const QRect& box) {
    canvas.Brush.Style = bsClear;
    const QSize extent = canvas.TextExtent(text);
    canvas.TextOut(box.left() + box.width() / 2 - extent.width() / 2,
                   box.top() + box.height() / 2 - extent.height() / 2, text);
}

void DrawDate(QImage& picture, const TFont& dateFont, TColor color, const QRect& dateRect,
              const QString& dateText) {
    TCanvas canvas(picture);
    canvas.Font = dateFont;
    canvas.Font.Color = color;
    DrawCentredText(canvas, dateText, dateRect);
}

std::array<QPoint, 3> Hand(std::uint16_t units, int halfWidth, int tail, int length,
                           QPoint centre) {
    return {
        RotatePoint(units, static_cast<std::int16_t>(-halfWidth), static_cast<std::int16_t>(tail)) +
            centre,
        RotatePoint(units, static_cast<std::int16_t>(halfWidth), static_cast<std::int16_t>(tail)) +
            centre,
        RotatePoint(units, 0, static_cast<std::int16_t>(-length)) + centre};
}

void DrawHands(TCanvas& canvas, const TScreenElements& elements, const QRect& face) {
    const TTimeParts now = DecodeTime(Time());
    const QPoint centre(face.left() + face.width() / 2, face.top() + face.height() / 2);
    const int radius = face.width() / 2;

    canvas.Brush.Style = bsSolid;
    canvas.Pen.Style = psClear;

    canvas.Brush.Color = elements[eiHourHand].Color;
    const auto hourUnits = static_cast<std::uint16_t>(now.Minute / 12 + now.Hour * 5);
    canvas.Polygon(Hand(hourUnits, 3, 6, radius - radius / 3, centre));

    canvas.Brush.Color = elements[eiMinuteHand].Color;
    canvas.Polygon(Hand(static_cast<std::uint16_t>(now.Minute), 3, 8, radius - 4, centre));

    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = elements[eiSecondHand].Color;
    const auto second = static_cast<std::uint16_t>(now.Second);
    const QPoint tail = RotatePoint(second, 0, 10) + centre;
    const QPoint tip = RotatePoint(second, 0, static_cast<std::int16_t>(-radius)) + centre;
    canvas.MoveTo(tail.x(), tail.y());
    canvas.LineTo(tip.x(), tip.y());
}

} // namespace

int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

QPoint RotatePoint(std::uint16_t units, std::int16_t x, std::int16_t y) {
    const std::int32_t degrees = -6 * static_cast<std::int32_t>(units);
    const double theta = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    return QPoint(static_cast<std::int16_t>(RoundHalfEven(x * c + y * s)),
                  static_cast<std::int16_t>(RoundHalfEven(y * c - x * s)));
}

QString ReadoutText(std::uint8_t style, bool blinkOn, TDateTime time) {
    if (style == csDigital)
        return TimeToStr(time).left(11);
    if (style == csVCR && blinkOn)
        return QStringLiteral("12:00:00 AM");
    return QString();
}

QRect DrawClock(const TPMultiImage& source, TPMultiImage& target, const TScreenElements& elements,
                bool blinkOn, bool showDate, std::uint8_t style, std::int16_t faceLeft,
                std::int16_t faceTop, std::int16_t faceWidth, std::int16_t faceHeight,
                std::int16_t dateLeft, std::int16_t dateTop, std::int16_t dateWidth,
                std::int16_t dateHeight, const TFont& timeFont, const TFont& dateFont,
                const QString& dateText) {
    TFaceCache& cache = CacheOf(target);
    const QRect dateRect(dateLeft, dateTop, dateWidth, dateHeight);
    const TFaceCache::TKey key{source.Picture.cacheKey(),
                               source.Picture.size(),
                               showDate,
                               showDate ? dateText : QString(),
                               showDate ? dateFont : TFont(),
                               showDate ? elements[eiDateText].Color : 0,
                               showDate ? dateRect : QRect()};

    QRect changed;
    if (key != cache.Key || cache.Base.isNull() || target.Picture.cacheKey() != cache.TargetKey ||
        target.Picture.size() != cache.Base.size()) {
        cache.Key = key;
        cache.Base = source.Picture.convertToFormat(QImage::Format_RGB32);
        if (showDate)
            DrawDate(cache.Base, dateFont, elements[eiDateText].Color, dateRect, dateText);
        target.Picture = cache.Base.copy();
        changed = target.Picture.rect();
    } else {
        CopyRows(cache.Base, target.Picture, cache.Drawn);
        changed = cache.Drawn;
    }

    if (target.Picture.isNull())
        return changed;
    {
        TCanvas canvas(target.Picture);
        const QRect face(faceLeft, faceTop, faceWidth, faceHeight);
        if (style == csAnalog) {
            DrawHands(canvas, elements, face);
        } else {
            const QString text = ReadoutText(style, blinkOn, Time());
            if (!text.isEmpty()) {
                canvas.Font = timeFont;
                canvas.Font.Color = elements[eiDigitDisplay].Color;
                DrawCentredText(canvas, text, face);
            }
        }
        cache.Drawn = canvas.Touched() & target.Picture.rect();
    }
    cache.TargetKey = target.Picture.cacheKey();
    return changed | cache.Drawn;
}
