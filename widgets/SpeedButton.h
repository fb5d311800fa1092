// A button that shows a glyph on a raised face and sinks while it is pressed.
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QToolButton>

// The glyph as shown: every pixel of its bottom-left colour made fully transparent.
QImage TransparentGlyph(const QImage& glyph);
// A background on which dark glyphs need an outline to be read: of little lightness.
bool IsDarkBackground(const QColor& background);
// A transparent glyph with a light outline, a logical pixel wide, round its dark pixels; a
// logical pixel larger on each side than the glyph.
QImage OutlinedGlyph(const QImage& shown);
// The glyph as shown on background: transparent, and outlined where background is dark.
QImage ShownGlyph(const QImage& glyph, const QColor& background);
// Gives a push button our glyph at path, at the screen's drawn size and as its palette shows it.
void SetButtonGlyph(QAbstractButton& button, const QString& path);
// The glyph of a disabled button: each dark pixel (grey level below that of the button face)
// that is not transparent, in shadow, over a copy in highlight moved one logical pixel right and
// down.
QImage DisabledGlyph(const QImage& glyph, const QColor& shadow, const QColor& highlight);

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    QImage Glyph() const { return FGlyph; }
    void SetGlyph(const QImage& glyph);
    // The glyph's palette, for the window that shows the button to realise.
    virtual QList<QRgb> PaletteQuery() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage FGlyph;
};
