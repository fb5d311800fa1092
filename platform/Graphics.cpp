// Colours, fonts and the GDI-like canvas: exact, non-antialiased drawing on QImage.
// SPDX-License-Identifier: MIT
#include "platform/Graphics.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Translates colours and fonts into their Qt counterparts and draws with the canvas's current Pen,
// Brush and Font, either on a QImage or through a painter supplied by the caller. Negative colours
// index the table below and follow the application palette, while others carry their own red,
// green and blue. Thin lines, polygon and rectangle fills and focus dots all end in FillSpan,
// which writes pixels directly where the image allows it. Wide lines, rounded rectangles, text and
// images go through Painter(). Drawing adds its area to TouchedRect by way of Touch, so a new
// drawing routine has to do the same.
struct TSystemColor {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
    TColor Classic; // used when there is no application palette
};

// Indexed by -color - 1.
const std::array<TSystemColor, 21> SystemColors = {{
    {QPalette::Active, QPalette::Button, RGB(192, 192, 192)},            // scroll bar
    {QPalette::Active, QPalette::Dark, RGB(0, 128, 128)},                // background
    {QPalette::Active, QPalette::Highlight, RGB(0, 0, 128)},             // active caption
    {QPalette::Inactive, QPalette::Highlight, RGB(128, 128, 128)},       // inactive caption
    {QPalette::Active, QPalette::Window, RGB(255, 255, 255)},            // menu
    {QPalette::Active, QPalette::Base, RGB(255, 255, 255)},              // window
    {QPalette::Active, QPalette::Shadow, RGB(0, 0, 0)},                  // window frame
    {QPalette::Active, QPalette::WindowText, RGB(0, 0, 0)},              // menu text
    {QPalette::Active, QPalette::Text, RGB(0, 0, 0)},                    // window text
    {QPalette::Active, QPalette::HighlightedText, RGB(255, 255, 255)},   // caption text
    {QPalette::Active, QPalette::Window, RGB(192, 192, 192)},            // active border
    {QPalette::Inactive, QPalette::Window, RGB(192, 192, 192)},          // inactive border
    {QPalette::Active, QPalette::Dark, RGB(128, 128, 128)},              // app workspace
    {QPalette::Active, QPalette::Highlight, RGB(0, 0, 128)},             // highlight
    {QPalette::Active, QPalette::HighlightedText, RGB(255, 255, 255)},   // highlight text
    {QPalette::Active, QPalette::Button, RGB(192, 192, 192)},            // button face
    {QPalette::Active, QPalette::Dark, RGB(128, 128, 128)},              // button shadow
    {QPalette::Disabled, QPalette::Text, RGB(128, 128, 128)},            // gray text
    {QPalette::Active, QPalette::ButtonText, RGB(0, 0, 0)},              // button text
    {QPalette::Inactive, QPalette::HighlightedText, RGB(192, 192, 192)}, // inactive caption text
    {QPalette::Active, QPalette::Light, RGB(255, 255, 255)},             // button highlight
}};

// Asks for the palette on each call, so a changed palette shows at the next drawing without
// anything to refresh.
QColor PaletteColor(const TSystemColor& entry) {
    return QGuiApplication::palette().color(entry.Group, entry.Role);
}

// Undoes the sRGB transfer curve per channel before weighting. The weights add up to 1, so black
// gives 0 and white gives 1.
double RelativeLuminance(const QColor& color) {
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// Maps -1 to the first table entry and -21 to the last. Anything outside that range, zero and
// positive values included, wraps or runs to an index past the end and gives black.
QColor SystemColor(TColor color) {
    const std::size_t index = static_cast<std::size_t>(-color - 1);
    if (index >= SystemColors.size())
        return Qt::black;
    const TSystemColor& entry = SystemColors[index];
    // A QCoreApplication alone has no palette to ask, so the fixed colour is unpacked instead, red
    // from the lowest byte.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QColor(entry.Classic & 0xFF, (entry.Classic >> 8) & 0xFF, entry.Classic >> 16);
    const QColor result = PaletteColor(entry);
    // Many styles give inactive windows the active highlight; an imitated caption must still
    // show that the window lost the focus.
    if (color == clInactiveCaption && result == PaletteColor(SystemColors[-clActiveCaption - 1]))
        return QGuiApplication::palette().color(QPalette::Active, QPalette::Mid);
    // The clock is inactive most of the time, so its inactive caption must stay readable on
    // whatever bar the palette gives it.
    if (color == clInactiveCaptionText) {
        // This goes through SystemColor rather than the table so that the text is measured against
        // the bar really drawn, with the Mid replacement above applied. The recursion ends after
        // one step because the bar colour does not enter this branch.
        const QColor bar = SystemColor(clInactiveCaption);
        if (ContrastRatio(result, bar) < MinimumTextContrast)
            return ContrastRatio(Qt::black, bar) >= ContrastRatio(Qt::white, bar)
                       ? QColor(Qt::black)
                       : QColor(Qt::white);
    }
    return result;
}

// Matches the whole name without regard to case; a family not in the table passes through
// unchanged for Qt to resolve.
QString FamilyFor(const QString& name) {
    static const std::array<std::pair<const char*, const char*>, 7> substitutes = {{
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Small Fonts", "Liberation Sans"},
        {"System", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    }};
    for (const auto& [from, to] : substitutes)
        if (name.compare(QLatin1String(from), Qt::CaseInsensitive) == 0)
            return QLatin1String(to);
    return name;
}

// Works in double so that the product cannot overflow an int, and rounds halves away from zero.
// The denominator must not be zero.
int MulDiv(int number, int numerator, int denominator) {
    return static_cast<int>(std::lround(static_cast<double>(number) * numerator / denominator));
}

QRgb ToRgb(TColor color) {
    return ColorToQColor(color).rgb();
}

// The first two members are the cache key, the other two what was derived from it.
struct TFontData {
    TFont Key;
    TTextRendering Rendering;
    QFont Font;
    QFontMetrics Metrics;
};

// The clock draws with the same one or two fonts every second; resolving a font and its metrics
// costs more than drawing the text, so the last few are kept.
const TFontData& FontDataFor(const TFont& font, TTextRendering rendering) {
    // One cache serves every canvas. Slots are refilled in turn, whichever was used last, so a
    // returned reference holds only until later misses come round to its slot: use it at once and
    // do not store it.
    static std::array<std::optional<TFontData>, 4> cache;
    static std::size_t next = 0;
    for (const std::optional<TFontData>& entry : cache)
        if (entry && entry->Key == font && entry->Rendering == rendering)
            return *entry;
    std::optional<TFontData>& slot = cache[next];
    next = (next + 1) % cache.size();
    QFont qfont = font.ToQFont();
    // Exact rendering needs glyphs of plain on and off pixels, without blended edges.
    if (rendering == trExact)
        qfont.setStyleStrategy(QFont::NoAntialias);
    slot.emplace(TFontData{font, rendering, qfont, QFontMetrics(qfont)});
    return *slot;
}

} // namespace

// The order of the arguments does not matter. Black on white gives 1.05 / 0.05 = 21, equal colours
// give 1; the 0.05 also keeps the divisor above zero.
double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The result is never negative: system colours are resolved, and other values lose whatever lies
// above their lower 24 bits. ColorToQColor relies on this when it unpacks the bytes.
TColor ColorToRGB(TColor color) {
    return color < 0 ? QColorToColor(SystemColor(color)) : (color & 0xFFFFFF);
}

QColor ColorToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor QColorToColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

QString WithLineFeeds(const QString& text) {
    QString lines = text;
    // Pairs have to go first: replacing single carriage returns before them would turn each "\r\n"
    // into two line feeds.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    return lines;
}

// A negative Height stands for a positive size. At 96 pixels per inch, a Height of -13 gives
// -9.75, rounded to -10, and so 10 points; SetSize(10) gets 13.33 and stores -13 again.
int TFont::Size() const {
    return -MulDiv(Height, 72, ScreenPixelsPerInch);
}

void TFont::SetSize(int points) {
    Height = -MulDiv(points, ScreenPixelsPerInch, 72);
}

QFont TFont::ToQFont() const {
    QFont font(FamilyFor(Name));
    // The sign of Height is dropped here, and zero becomes 1 because Qt accepts only pixel sizes
    // above zero.
    font.setPixelSize(std::max(1, std::abs(Height)));
    font.setBold(Style & fsBold);
    font.setItalic(Style & fsItalic);
    font.setUnderline(Style & fsUnderline);
    font.setStrikeOut(Style & fsStrikeOut);
    return font;
}

// The canvas keeps only a pointer, so the image has to outlive it; the same goes for the painter
// below.
TCanvas::TCanvas(QImage& image)
    : Image(&image) {}

TCanvas::TCanvas(QPainter& painter)
    : ExternalPainter(&painter) {}

TCanvas::~TCanvas() = default;

// The canvas's own painter is begun on the first call that needs one and then kept, so an image
// drawn on by direct spans alone never gets a painter. A supplied painter takes precedence.
QPainter& TCanvas::Painter() {
    if (ExternalPainter)
        return *ExternalPainter;
    if (!OwnPainter)
        OwnPainter.emplace(Image);
    return *OwnPainter;
}

bool TCanvas::DirectPixels() const {
    // An image of more device pixels than logical ones is drawn on in logical pixels, which only
    // a painter maps.
    if (!Image || Image->devicePixelRatio() != 1)
        return false;
    // These formats hold one QRgb per pixel, so a scan line can be used as an array of them.
    // Premultiplied pixels fit too, because FillSpan writes opaque colours, which are the same in
    // both forms.
    const QImage::Format format = Image->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

void TCanvas::Touch(const QRect& rect) {
    TouchedRect |= rect;
}

// Fills x0 up to but not including x1 on row y, using Pen.Mode even for fills; callers that must
// cover what is there set the mode to pmCopy first and put it back afterwards.
void TCanvas::FillSpan(int y, int x0, int x1, QRgb color) {
    if (x1 <= x0)
        return;
    const bool xorMode = Pen.Mode == pmXor;
    if (DirectPixels()) {
        if (y < 0 || y >= Image->height())
            return;
        // Raw memory has no clipping of its own: on an image 4 pixels wide, a span from -3 to 5
        // becomes 0 to 4. Spans wholly outside return without being counted as touched.
        x0 = std::max(x0, 0);
        x1 = std::min(x1, Image->width());
        if (x1 <= x0)
            return;
        auto* line = reinterpret_cast<QRgb*>(Image->scanLine(y));
        // The mask leaves the alpha byte alone, so drawing the same span twice restores the pixels
        // exactly. The plain fill below makes them opaque.
        if (xorMode)
            for (int x = x0; x < x1; ++x)
                line[x] ^= color & 0xFFFFFF;
        else
            std::fill(line + x0, line + x1, color | 0xFF000000);
    } else {
        QPainter& painter = Painter();
        // Saving and restoring keeps the composition mode from leaking into later drawing, above
        // all on a painter that belongs to the caller.
        painter.save();
        if (xorMode)
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(x0, y, x1 - x0, 1), QColor::fromRgb(color));
        painter.restore();
    }
    Touch(QRect(x0, y, x1 - x0, 1));
}

void TCanvas::PlotPixel(int x, int y, QRgb color) {
    FillSpan(y, x, x + 1, color);
}

void TCanvas::MoveTo(int x, int y) {
    PenPosition = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    const QPoint from = PenPosition;
    // The position moves even when the pen is clear, so that a following LineTo starts from the
    // right place.
    PenPosition = QPoint(x, y);
    if (Pen.Style == psClear)
        return;
    const QRgb color = ToRgb(Pen.Color);
    if (Pen.Width > 1) {
        QPainter& painter = Painter();
        painter.save();
        if (Pen.Mode == pmXor)
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(QColor::fromRgb(color), Pen.Width));
        painter.drawLine(from, PenPosition);
        painter.restore();
        // Growing by the full pen width, more than the half that lies on each side of the line,
        // leaves room for the ends of the stroke.
        const int grow = Pen.Width;
        Touch(QRect(from, PenPosition).normalized().adjusted(-grow, -grow, grow, grow));
        return;
    }
    // Bresenham, leaving out the end point as the original platform did.
    int x0 = from.x();
    int y0 = from.y();
    const int dx = std::abs(x - x0);
    const int dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1;
    const int sy = y0 < y ? 1 : -1;
    // From (0,0) to (3,1) the error starts at 3 - 1 = 2 and the pixels are (0,0), (1,0) and (2,1);
    // (3,1) is left to the next line. Joined lines thus do not plot their common corner twice,
    // which would cancel it in xor mode. A line to its own start draws nothing.
    int error = dx + dy;
    while (x0 != x || y0 != y) {
        PlotPixel(x0, y0, color);
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x0 += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// Two points give only an outline; a fill needs three. The fill comes first so that the pen stays
// visible on top.
void TCanvas::Polygon(std::span<const QPoint> points) {
    if (points.size() < 2)
        return;
    if (Brush.Style == bsSolid && points.size() >= 3) {
        const QRgb color = ToRgb(Brush.Color);
        const TPenMode penMode = Pen.Mode;
        // FillSpan obeys Pen.Mode, so without this an xor pen would make the fill xor as well.
        Pen.Mode = pmCopy;
        int top = points[0].y();
        int bottom = top;
        for (const QPoint& p : points) {
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        // Even-odd fill of the pixels whose points lie inside, a pixel being the point at its
        // top-left corner as for lines, so that an outline and its fill meet without gaps.
        std::vector<double> crossings;
        crossings.reserve(points.size());
        // The bottom row is left out, as the right end of each span is, so polygons sharing an
        // edge do not both fill it.
        for (int y = top; y < bottom; ++y) {
            const double row = y;
            crossings.clear();
            for (std::size_t i = 0; i < points.size(); ++i) {
                const QPoint& a = points[i];
                const QPoint& b = points[(i + 1) % points.size()];
                // An edge counts when exactly one end lies at or above the row. A corner passed
                // through is therefore counted once, and horizontal edges are skipped, which also
                // keeps the division below from having a zero divisor.
                if ((a.y() <= row) == (b.y() <= row))
                    continue;
                crossings.push_back(a.x() + (row - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
            }
            std::sort(crossings.begin(), crossings.end());
            // A closed outline crosses a row an even number of times, so sorted neighbours pair up
            // as entry and exit. For (0,0), (4,0), (0,4), row 1 is crossed at 0 and 3 and fills
            // pixels 0 to 2.
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                // Rounding both ends up keeps the pixels from the first crossing up to, but not
                // including, the second: 2.5 and 5 give 3 and 4.
                const int x0 = static_cast<int>(std::ceil(crossings[i]));
                const int x1 = static_cast<int>(std::ceil(crossings[i + 1]));
                FillSpan(y, x0, x1, color);
            }
        }
        Pen.Mode = penMode;
    }
    if (Pen.Style != psClear) {
        // Starting at the last point closes the outline without a separate line.
        MoveTo(points.back().x(), points.back().y());
        for (const QPoint& p : points)
            LineTo(p.x(), p.y());
    }
}

// The right and bottom arguments lie just outside the shape: with a pen, 0 to 10 puts the outline
// at 0 and 9.
void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top)
        return;
    const bool outline = Pen.Style != psClear;
    if (Brush.Style == bsSolid) {
        // With an outline the fill keeps inside it, 1 to 8 for a shape from 0 to 10, so an xor pen
        // still meets the old pixels and not the fresh fill. Without a pen the fill runs from 0 to
        // 8. A shape too narrow for an inside gives empty spans.
        const QRect inner = outline
                                ? QRect(QPoint(left + 1, top + 1), QPoint(right - 2, bottom - 2))
                                : QRect(QPoint(left, top), QPoint(right - 2, bottom - 2));
        const TPenMode penMode = Pen.Mode;
        Pen.Mode = pmCopy;
        const QRgb color = ToRgb(Brush.Color);
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            FillSpan(y, inner.left(), inner.right() + 1, color);
        Pen.Mode = penMode;
    }
    if (outline) {
        // Each side leaves out its end point and the next one starts there, so the four corners
        // are drawn once each.
        MoveTo(left, top);
        LineTo(right - 1, top);
        LineTo(right - 1, bottom - 1);
        LineTo(left, bottom - 1);
        LineTo(left, top);
    }
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight) {
    QPainter& painter = Painter();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (Pen.Mode == pmXor)
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Width 0 is Qt's cosmetic pen, one pixel wide whatever the painter's scale.
    painter.setPen(Pen.Style == psClear ? QPen(Qt::NoPen) : QPen(ColorToQColor(Pen.Color), 0));
    painter.setBrush(Brush.Style == bsSolid ? QBrush(ColorToQColor(Brush.Color)) : QBrush());
    // Qt draws a one-pixel outline one pixel beyond the rectangle's right and bottom. For 0 to 10
    // this rectangle ends at 8 and the outline lands on 9, as in Rectangle.
    const QRect rect(QPoint(left, top), QPoint(right - 2, bottom - 2));
    // The arguments are the full width and height of the corner ellipse, while Qt takes radii.
    painter.drawRoundedRect(rect, ellipseWidth / 2.0, ellipseHeight / 2.0);
    painter.restore();
    Touch(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

// Uses the brush colour whatever the brush style, and covers the right and bottom edges of rect,
// hence the + 1. An empty rect draws nothing.
void TCanvas::FillRect(const QRect& rect) {
    const QRgb color = ToRgb(Brush.Color);
    const TPenMode penMode = Pen.Mode;
    Pen.Mode = pmCopy;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        FillSpan(y, rect.left(), rect.right() + 1, color);
    Pen.Mode = penMode;
}

// Draws every other pixel of the border in the pen colour, regardless of pen style and mode.
void TCanvas::DrawFocusRect(const QRect& rect) {
    if (rect.isEmpty())
        return;
    const QRgb color = ToRgb(Pen.Color);
    const TPenMode penMode = Pen.Mode;
    Pen.Mode = pmCopy;
    const auto dot = [&](int x, int y) {
        // Counting from the top-left corner ties the pattern to the rectangle rather than the
        // canvas, so it looks the same wherever it stands, and it runs on evenly around that
        // corner.
        if ((x - rect.left() + y - rect.top()) % 2 == 0)
            PlotPixel(x, y, color);
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        dot(x, rect.top());
        dot(x, rect.bottom());
    }
    // The corners belong to the rows drawn above, so the sides leave them out.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        dot(rect.left(), y);
        dot(rect.right(), y);
    }
    Pen.Mode = penMode;
    Touch(rect);
}

// Measures with the same cached font as TextOut, so the size matches the cell filled there. The
// height is that of the font, even for an empty text.
QSize TCanvas::TextExtent(const QString& text) {
    const QFontMetrics& metrics = FontDataFor(Font, TextRendering).Metrics;
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

// The point given is the top-left corner of the text cell, while Qt wants the baseline, hence the
// ascent added below. A solid brush paints the cell first; any other leaves the background
// showing.
void TCanvas::TextOut(int x, int y, const QString& text) {
    const TFontData& data = FontDataFor(Font, TextRendering);
    const QFont& font = data.Font;
    const QFontMetrics& metrics = data.Metrics;
    const QRect cell(x, y, metrics.horizontalAdvance(text), metrics.height());
    if (Brush.Style == bsSolid)
        FillRect(cell);
    QPainter& painter = Painter();
    painter.save();
    painter.setFont(font);
    painter.setPen(ColorToQColor(Font.Color));
    painter.drawText(x, y + metrics.ascent(), text);
    painter.restore();
    // Italic and overhanging glyphs can reach beyond the advance box.
    const QRect ink = metrics.boundingRect(text).translated(x, y + metrics.ascent());
    Touch(cell | ink.adjusted(-1, -1, 1, 1));
}

// Translates the flags to Qt's, then either measures into rect or draws. Centring wins over right
// alignment, and vertical alignment counts only for a single line; other text starts at the top.
int TCanvas::DrawText(const QString& text, QRect& rect, unsigned flags) {
    int qtFlags = 0;
    if (flags & DT_CENTER)
        qtFlags |= Qt::AlignHCenter;
    else if (flags & DT_RIGHT)
        qtFlags |= Qt::AlignRight;
    else
        qtFlags |= Qt::AlignLeft;
    if (flags & DT_SINGLELINE) {
        qtFlags |= Qt::TextSingleLine;
        if (flags & DT_VCENTER)
            qtFlags |= Qt::AlignVCenter;
        else if (flags & DT_BOTTOM)
            qtFlags |= Qt::AlignBottom;
        else
            qtFlags |= Qt::AlignTop;
    } else {
        qtFlags |= Qt::AlignTop;
    }
    if (flags & DT_WORDBREAK)
        qtFlags |= Qt::TextWordWrap;
    if (flags & DT_EXPANDTABS)
        qtFlags |= Qt::TextExpandTabs;
    // Without DT_NOPREFIX an ampersand is not shown but underlines the character after it.
    if (!(flags & DT_NOPREFIX))
        qtFlags |= Qt::TextShowMnemonic;

    const TFontData& data = FontDataFor(Font, TextRendering);
    const QFont& font = data.Font;
    const QFontMetrics& metrics = data.Metrics;
    // Only measures: nothing is drawn or touched, and rect keeps its top-left corner. The great
    // height given to Qt leaves room for as many lines as the text needs.
    if (flags & DT_CALCRECT) {
        const QRect bounds = metrics.boundingRect(
            QRect(rect.left(), rect.top(), std::max(rect.width(), 0), 1 << 20), qtFlags, text);
        const int height = text.isEmpty() ? 0 : bounds.height();
        // Wrapped text keeps the width it was given unless something in it cannot be broken to
        // fit: in a width of 100, text 80 wide leaves 100, but a word 130 wide makes it 130.
        // Unwrapped text always takes its own width.
        if (!(flags & DT_WORDBREAK) || bounds.width() > rect.width())
            rect.setWidth(text.isEmpty() ? 0 : bounds.width());
        rect.setHeight(height);
        return height;
    }
    QPainter& painter = Painter();
    painter.save();
    painter.setFont(font);
    painter.setPen(ColorToQColor(Font.Color));
    // Intersecting keeps a clip already set on the caller's painter in force.
    if (!(flags & DT_NOCLIP))
        painter.setClipRect(rect, Qt::IntersectClip);
    QRect drawn;
    painter.drawText(rect, qtFlags, text, &drawn);
    painter.restore();
    // Clipped text touches only what lies in rect, but the height returned is that of the whole
    // text.
    Touch((flags & DT_NOCLIP) ? drawn : (drawn & rect));
    return drawn.height();
}

// The pen and its mode play no part here; transparent parts of source leave the canvas as it was
// under Qt's default composition.
void TCanvas::Draw(int x, int y, const QImage& source) {
    Painter().drawImage(x, y, source);
    Touch(QRect(QPoint(x, y), source.size()));
}

void TCanvas::StretchDraw(const QRect& dest, const QImage& source) {
    Painter().drawImage(dest, source);
    Touch(dest);
}

// Swaps one exact colour of source for the brush colour while stretching it to dest; near shades
// stay as they are.
void TCanvas::BrushCopy(const QRect& dest, const QImage& source, const QRect& sourceRect,
                        TColor replaced) {
    // Works on a copy, so source is unchanged. Converting first puts every pixel in one opaque
    // form, which is why both colours below get a full alpha byte: the comparison covers all 32
    // bits. Transparency in source is lost.
    QImage copy = source.copy(sourceRect).convertToFormat(QImage::Format_RGB32);
    const QRgb from = ToRgb(replaced) | 0xFF000000;
    const QRgb to = ToRgb(Brush.Color) | 0xFF000000;
    for (int y = 0; y < copy.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
        std::replace(line, line + copy.width(), from, to);
    }
    StretchDraw(dest, copy);
}

// Returns 0 outside the image or on a canvas without one. In an opaque image that differs from
// black, which has its alpha byte set.
QRgb TCanvas::Pixel(int x, int y) const {
    if (!Image || !Image->valid(x, y))
        return 0;
    return Image->pixel(x, y);
}
