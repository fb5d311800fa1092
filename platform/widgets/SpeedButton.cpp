// A button that shows a glyph on a raised face and sinks while it is pressed.
#include "platform/widgets/SpeedButton.h"

#include "platform/Frame3D.h"
#include "platform/Graphics.h"

#include <QPainter>

namespace {

// Light grey and white stay out of a disabled glyph, as on the button face they vanish anyway.
constexpr int DarkGreyLevel = 192;

// The colour of the bottom-left pixel is the colour key, for a 16 x 16 glyph the pixel at (0, 15).
// A null image has no such pixel, so both callers return before they get here.
QRgb TransparentColorOf(const QImage& glyph) {
    return glyph.pixel(0, glyph.height() - 1);
}

} // namespace

QImage TransparentGlyph(const QImage& glyph) {
    if (glyph.isNull())
        return glyph;
    const QRgb transparent = TransparentColorOf(glyph);
    // The copy has 32 bits a pixel, which the QRgb cast of its scan lines relies on. Pixels are
    // still compared in the unconverted glyph, where the key was read.
    QImage shown = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if (glyph.pixel(x, y) == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return shown;
}

QImage DisabledGlyph(const QImage& glyph, const QColor& shadow, const QColor& highlight) {
    if (glyph.isNull())
        return glyph;
    const QRgb transparent = TransparentColorOf(glyph);
    QImage greyed(glyph.size(), QImage::Format_ARGB32);
    greyed.fill(Qt::transparent);
    // Ink is what counts as dark: black (grey 0) does, while a grey of 192, 192, 192 gives exactly
    // 192 and does not.
    const auto isInk = [&](int x, int y) {
        const QRgb pixel = glyph.pixel(x, y);
        return pixel != transparent && qGray(pixel) < DarkGreyLevel;
    };
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x) {
            // Ink is tested first, so shadow wins where both would fall. A single ink pixel at (3,
            // 3) gives shadow there and highlight at (4, 4); the first row and column have no
            // neighbour up and left to look at.
            if (isInk(x, y))
                greyed.setPixel(x, y, shadow.rgba());
            else if (x > 0 && y > 0 && isInk(x - 1, y - 1))
                greyed.setPixel(x, y, highlight.rgba());
        }
    return greyed;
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

// Empty for a glyph without a colour table, such as a 32-bit image.
QList<QRgb> TSpeedButton::PaletteQuery() const {
    return FGlyph.colorTable();
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool down = isDown() || isChecked();
    const QRect face = DrawButtonFace(painter, rect(), down);
    if (FGlyph.isNull())
        return;
    const QImage shown = isEnabled() ? TransparentGlyph(FGlyph)
                                     : DisabledGlyph(FGlyph, ColorToQColor(clBtnShadow),
                                                     ColorToQColor(clBtnHighlight));
    QPoint origin((width() - FGlyph.width()) / 2, (height() - FGlyph.height()) / 2);
    if (down)
        origin += QPoint(1, 1);
    painter.setClipRect(face);
    painter.drawImage(origin, shown);
    if (hasFocus()) {
        painter.setPen(QPen(ColorToQColor(clBtnText), 1, Qt::DotLine));
        painter.drawRect(face.adjusted(1, 1, -2, -2));
    }
}
