// Defaults of the clock's settings and the rule that keeps the face and date on the picture.
#include "face/ClockSettings.h"

#include <algorithm>

TScreenElements DefaultElements() {
    const auto element = [](const char* name, TColor color, std::int16_t index) {
        // Colour and index each fill two fields, so both fields of a pair start out equal.
        return TScreenElement{QString::fromLatin1(name), color, color, index, index};
    };
    // "MinuteHand" has no space and "Date Text" keeps grid index 9 although it is silver:
    // stored files carry both.
    return {element("Hour Hand", clRed, 9), element("MinuteHand", clRed, 9),
            element("Second Hand", clYellow, 11), element("Digit Display", clRed, 9),
            element("Date Text", clSilver, 9)};
}

TFont DefaultTimeFont() {
    return TFont{QStringLiteral("Arial"), -16, fsBold, clBlack};
}

TFont DefaultDateFont() {
    return TFont{QStringLiteral("Small Fonts"), -9, 0, clBlack};
}

// The largest centred square that leaves 6 pixels free at each end of the shorter side: a 120 by
// 100 picture gives size 88 at (16, 6). Both sides must exceed 12 pixels for the square to have
// any area.
QRect DefaultFaceRect(int pictureWidth, int pictureHeight) {
    const int size = std::min(pictureWidth - 12, pictureHeight - 12);
    return QRect(pictureWidth / 2 - size / 2, pictureHeight / 2 - size / 2, size, size);
}

QRect DefaultDateRect(const TFont& dateFont) {
    // Nothing is drawn here; the one-pixel image only gives the canvas something to measure text
    // with.
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas canvas(scratch);
    canvas.Font = dateFont;
    return QRect(QPoint(3, 84), canvas.TextExtent(DateSampleText));
}

void TClockSettings::SetFaceRect(const QRect& rect) {
    FaceLeft = static_cast<std::int16_t>(rect.left());
    FaceTop = static_cast<std::int16_t>(rect.top());
    FaceWidth = static_cast<std::int16_t>(rect.width());
    FaceHeight = static_cast<std::int16_t>(rect.height());
}

void TClockSettings::SetDateRect(const QRect& rect) {
    DateLeft = static_cast<std::int16_t>(rect.left());
    DateTop = static_cast<std::int16_t>(rect.top());
    DateWidth = static_cast<std::int16_t>(rect.width());
    DateHeight = static_cast<std::int16_t>(rect.height());
}

TClockSettings DefaultClockSettings(const QSize& picture) {
    TClockSettings settings;
    settings.SetFaceRect(DefaultFaceRect(picture.width(), picture.height()));
    // The date's corner is fixed, so unlike the face it does not depend on the picture's size.
    settings.SetDateRect(DefaultDateRect(settings.DateFont));
    return settings;
}

// Works on one axis and moves only start, so that 10 pixels stay within reach. With length 50 and
// extent 200, a start of -45 becomes -40 and 195 becomes 190, while 100 is kept.
std::int16_t KeepOnPicture(std::int16_t start, std::int16_t length, int extent) {
    if (start + length < 10)
        return static_cast<std::int16_t>(10 - length);
    if (start > extent - 10)
        return static_cast<std::int16_t>(extent - 10);
    return start;
}
