// A button that shows a glyph on a raised face and sinks while it is pressed.
// SPDX-License-Identifier: MIT
#include "widgets/SpeedButton.h"

#include "platform/Frame3D.h"
#include "platform/Graphics.h"
#include "platform/Resources.h"

#include <QPainter>

#include <algorithm>

namespace {

// Light grey and white stay out of a disabled glyph, as on the button face they vanish anyway.
constexpr int DarkGreyLevel = 192;

// Ink darker than this, on a background darker than that, gets an outline: black and the dark
// colours of our glyphs all but vanish on a dark window.
constexpr int OutlinedInkLevel = 96;
constexpr int DarkBackgroundLightness = 112;
constexpr QRgb OutlineColor = qRgb(0xE8, 0xE8, 0xE8);

QRgb TransparentColorOf(const QImage& glyph) {
    return glyph.pixel(0, glyph.height() - 1);
}

} // namespace

QImage TransparentGlyph(const QImage& glyph) {
    if (glyph.isNull())
        return glyph;
    const QRgb transparent = TransparentColorOf(glyph);
    QImage shown = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if (glyph.pixel(x, y) == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return shown;
}

bool IsDarkBackground(const QColor& background) {
    return background.lightness() < DarkBackgroundLightness;
}

QImage OutlinedGlyph(const QImage& shown) {
    // A logical pixel wide, whatever the drawing's size, and round ink at the glyph's edge too.
    const int reach = std::max(1, qRound(shown.devicePixelRatio()));
    QImage outlined(shown.size() + QSize(2 * reach, 2 * reach), QImage::Format_ARGB32);
    outlined.setDevicePixelRatio(shown.devicePixelRatio());
    outlined.fill(Qt::transparent);
    const auto isInk = [&](int x, int y) {
        if (!shown.valid(x, y))
            return false;
        const QRgb pixel = shown.pixel(x, y);
        return qAlpha(pixel) == 255 && qGray(pixel) < OutlinedInkLevel;
    };
    for (int y = 0; y < outlined.height(); ++y)
        for (int x = 0; x < outlined.width(); ++x) {
            const int sx = x - reach;
            const int sy = y - reach;
            if (shown.valid(sx, sy) && qAlpha(shown.pixel(sx, sy)) != 0) {
                outlined.setPixel(x, y, shown.pixel(sx, sy));
                continue;
            }
            bool nearInk = false;
            for (int dy = -reach; dy <= reach && !nearInk; ++dy)
                for (int dx = -reach; dx <= reach && !nearInk; ++dx)
                    nearInk = isInk(sx + dx, sy + dy);
            if (nearInk)
                outlined.setPixel(x, y, OutlineColor);
        }
    return outlined;
}

QImage ShownGlyph(const QImage& glyph, const QColor& background) {
    const QImage shown = TransparentGlyph(glyph);
    return IsDarkBackground(background) ? OutlinedGlyph(shown) : shown;
}

QImage DisabledGlyph(const QImage& glyph, const QColor& shadow, const QColor& highlight) {
    if (glyph.isNull())
        return glyph;
    const QRgb transparent = TransparentColorOf(glyph);
    QImage greyed(glyph.size(), QImage::Format_ARGB32);
    greyed.setDevicePixelRatio(glyph.devicePixelRatio());
    greyed.fill(Qt::transparent);
    // The highlight lies a logical pixel off.
    const int step = std::max(1, qRound(glyph.devicePixelRatio()));
    const auto isInk = [&](int x, int y) {
        const QRgb pixel = glyph.pixel(x, y);
        return pixel != transparent && qGray(pixel) < DarkGreyLevel;
    };
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x) {
            if (isInk(x, y))
                greyed.setPixel(x, y, shadow.rgba());
            else if (x >= step && y >= step && isInk(x - step, y - step))
                greyed.setPixel(x, y, highlight.rgba());
        }
    return greyed;
}

void SetButtonGlyph(QAbstractButton& button, const QString& path) {
    const QImage shown = ShownGlyph(GlyphImage(path), button.palette().button().color());
    button.setIcon(QPixmap::fromImage(shown));
    button.setIconSize(shown.deviceIndependentSize().toSize());
}

TSpeedButton::TSpeedButton(QWidget* parent)
    : QToolButton(parent) {
    // Tab reaches it; a click leaves the focus where it was, as the suite's buttons always did.
    setFocusPolicy(Qt::TabFocus);
}

void TSpeedButton::SetGlyph(const QImage& glyph) {
    FGlyph = glyph;
    update();
}

QList<QRgb> TSpeedButton::PaletteQuery() const {
    return FGlyph.colorTable();
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool down = isDown() || isChecked();
    const QRect face = DrawButtonFace(painter, rect(), down);
    if (FGlyph.isNull())
        return;
    const QImage shown = isEnabled() ? ShownGlyph(FGlyph, ColorToQColor(clBtnFace))
                                     : DisabledGlyph(FGlyph, ColorToQColor(clBtnShadow),
                                                     ColorToQColor(clBtnHighlight));
    // An outline makes the glyph larger on every side alike.
    const QSize size = shown.deviceIndependentSize().toSize();
    QPoint origin((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (down)
        origin += QPoint(1, 1);
    painter.setClipRect(face);
    painter.drawImage(origin, shown);
    if (hasFocus()) {
        painter.setPen(QPen(ColorToQColor(clBtnText), 1, Qt::DotLine));
        painter.drawRect(face.adjusted(1, 1, -2, -2));
    }
}
