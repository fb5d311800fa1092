// Colours, fonts and a GDI-like canvas over QPainter and QImage.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

// A colour value: red in the low byte, then green, then blue; negative values are system colours.
using TColor = std::int32_t;

constexpr TColor RGB(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

inline constexpr TColor clBlack = RGB(0, 0, 0);
inline constexpr TColor clMaroon = RGB(128, 0, 0);
inline constexpr TColor clGreen = RGB(0, 128, 0);
inline constexpr TColor clOlive = RGB(128, 128, 0);
inline constexpr TColor clNavy = RGB(0, 0, 128);
inline constexpr TColor clPurple = RGB(128, 0, 128);
inline constexpr TColor clTeal = RGB(0, 128, 128);
inline constexpr TColor clGray = RGB(128, 128, 128);
inline constexpr TColor clSilver = RGB(192, 192, 192);
inline constexpr TColor clRed = RGB(255, 0, 0);
inline constexpr TColor clLime = RGB(0, 255, 0);
inline constexpr TColor clYellow = RGB(255, 255, 0);
inline constexpr TColor clBlue = RGB(0, 0, 255);
inline constexpr TColor clFuchsia = RGB(255, 0, 255);
inline constexpr TColor clAqua = RGB(0, 255, 255);
inline constexpr TColor clWhite = RGB(255, 255, 255);

inline constexpr TColor clScrollBar = -1;
inline constexpr TColor clBackground = -2;
inline constexpr TColor clActiveCaption = -3;
inline constexpr TColor clInactiveCaption = -4;
inline constexpr TColor clMenu = -5;
inline constexpr TColor clWindow = -6;
inline constexpr TColor clWindowFrame = -7;
inline constexpr TColor clMenuText = -8;
inline constexpr TColor clWindowText = -9;
inline constexpr TColor clCaptionText = -10;
inline constexpr TColor clActiveBorder = -11;
inline constexpr TColor clInactiveBorder = -12;
inline constexpr TColor clAppWorkSpace = -13;
inline constexpr TColor clHighlight = -14;
inline constexpr TColor clHighlightText = -15;
inline constexpr TColor clBtnFace = -16;
inline constexpr TColor clBtnShadow = -17;
inline constexpr TColor clGrayText = -18;
inline constexpr TColor clBtnText = -19;
inline constexpr TColor clInactiveCaptionText = -20;
inline constexpr TColor clBtnHighlight = -21;

// The contrast ratio of two colours by their relative luminance, from 1 to 21; text should have
// at least MinimumTextContrast against its background.
double ContrastRatio(const QColor& first, const QColor& second);
inline constexpr double MinimumTextContrast = 4.5;

// The RGB value of a colour; system colours come from the application palette. The inactive
// caption text is black or white where the palette's own has too little contrast with its bar.
TColor ColorToRGB(TColor color);
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor& color);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// Font data as the settings and the dialogs know it. Height < 0 is the character height in
// pixels, as the original platform stored it; the screen has 96 pixels per inch.
struct TFont {
    QString Name = QStringLiteral("System");
    int Height = -16;
    TFontStyles Style = 0;
    TColor Color = clWindowText;

    int Size() const;
    void SetSize(int points);
    // The font as the desktop draws it: antialiased and hinted.
    QFont ToQFont() const;
    bool operator==(const TFont&) const = default;
};

inline constexpr int ScreenPixelsPerInch = 96;

// Texts of the original platform break lines at a carriage return, alone or before a line
// feed; Qt breaks them only at a line feed.
QString WithLineFeeds(const QString& text);

enum TPenStyle { psSolid, psClear };
enum TPenMode { pmCopy, pmXor };
enum TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Flags of TCanvas::DrawText, as the original platform numbered them.
enum TDrawTextFlag : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
};

// How a canvas draws text: pixel-exact without antialiasing (the clock face, whose pixels the tests
// and the per-tick repair rely on), or as the desktop draws it (the dialogs' texts).
enum TTextRendering { trExact, trDesktop };

// A canvas that draws with the rules of the original platform: no antialiasing, lines without
// their end pixel, rectangles without their right and bottom edges, polygons filled over the
// pixels whose top-left points lie inside, left and top edges included. It draws either on a QImage
// (directly, the fast path; through a painter in logical pixels where the image has a device pixel
// ratio) or through a given QPainter. Every drawing operation adds what it
// touched to Touched(), so callers can repair only that.
class TCanvas {
public:
    explicit TCanvas(QImage& image);
    explicit TCanvas(QPainter& painter);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TTextRendering TextRendering = trExact;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    QPoint PenPos() const { return PenPosition; }
    void Polygon(std::span<const QPoint> points);
    // Outline in the pen and fill in the brush; right and bottom are exclusive.
    void Rectangle(int left, int top, int right, int bottom);
    void RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    void FillRect(const QRect& rect);
    void TextOut(int x, int y, const QString& text);
    QSize TextExtent(const QString& text);
    int TextWidth(const QString& text) { return TextExtent(text).width(); }
    int TextHeight(const QString& text) { return TextExtent(text).height(); }
    // Draws text in rect with DT_ flags; with DT_CALCRECT it only measures and sets rect's
    // right and bottom. Returns the height of the text.
    int DrawText(const QString& text, QRect& rect, unsigned flags);
    // Draws source at the given place.
    void Draw(int x, int y, const QImage& source);
    void StretchDraw(const QRect& dest, const QImage& source);
    // Copies sourceRect of source to dest, every pixel of colour replaced by the brush colour.
    void BrushCopy(const QRect& dest, const QImage& source, const QRect& sourceRect,
                   TColor replaced);
    // The dotted frame of the entry with the focus: every other pixel of rect's edges, from its
    // top-left corner, in the pen colour. Drawn, not inverted, so repainting never undoes it.
    void DrawFocusRect(const QRect& rect);
    QRgb Pixel(int x, int y) const;

    QRect Touched() const { return TouchedRect; }
    void ResetTouched() { TouchedRect = QRect(); }

private:
    QPainter& Painter();
    void Touch(const QRect& rect);
    void FillSpan(int y, int x0, int x1, QRgb color);
    void PlotPixel(int x, int y, QRgb color);
    bool DirectPixels() const;

    QImage* Image = nullptr;
    QPainter* ExternalPainter = nullptr;
    std::optional<QPainter> OwnPainter;
    QPoint PenPosition;
    QRect TouchedRect;
};
