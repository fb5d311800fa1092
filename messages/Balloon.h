// The speech-balloon control: a caption inside a rounded body with a stem on one side.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Graphics.h"

#include <QString>
#include <QWidget>

class TFocusAccelerator;

enum TBalloonStemPos { spLeft, spTop, spRight, spBottom };

// A label-like control without a window of its own. It paints only the balloon's shape, so the
// parent's surface shows in the corners and around the stem. With ShowAccelChar on and a
// FocusControl set, the caption's accelerator (Alt + the letter after "&") moves the focus there.
class TBalloon : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultWidth = 65;
    static constexpr int DefaultHeight = 17;
    // The longest caption shown; the rest is left out.
    static constexpr qsizetype MaxCaptionLength = 256;

    explicit TBalloon(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    // A different caption is measured again and repainted.
    void SetCaption(const QString& value);
    const TFont& Font() const { return FFont; }
    // Measures the caption again and repaints, even for the same font.
    void SetFont(const TFont& value);

    // Every setter below repaints, also when the value stays the same.
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor value);
    int CornerSize() const { return FCornerSize; }
    void SetCornerSize(int value);
    int StemSize() const { return FStemSize; }
    void SetStemSize(int value);
    // Half the width of the stem at its base.
    int StemWidth() const { return FStemWidth; }
    void SetStemWidth(int value);
    // Moves the stem from the middle of its side, right or down when positive.
    int StemOffset() const { return FStemOffset; }
    void SetStemOffset(int value);
    int XOffset() const { return FXOffset; }
    void SetXOffset(int value);
    int YOffset() const { return FYOffset; }
    void SetYOffset(int value);
    TBalloonStemPos StemPos() const { return FStemPos; }
    void SetStemPos(TBalloonStemPos value);
    // Only the horizontal part counts: left, right or centred.
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);

    // Cleared when the control is destroyed.
    QWidget* FocusControl() const;
    void SetFocusControl(QWidget* control);

    // The caption's height broken at words to the width of the text rectangle (the body less the
    // margins), as last measured; 0 until the caption or the font changes or the control first
    // paints. Painting measures again when the text rectangle has changed width.
    int TextHeight() const { return FTextHeight; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Paint(TCanvas& canvas);
    void DrawCaption(TCanvas& canvas, QRect& rect, unsigned flags) const;
    void MeasureTextHeight();
    QRect TextRect() const;

    QString FCaption;
    TFont FFont;
    TColor FBackgroundColor = clWhite;
    int FTextHeight = 0;
    int FMeasuredWidth = 0;
    int FCornerSize = 16;
    int FStemSize = 12;
    int FStemWidth = 4;
    int FStemOffset = 0;
    int FXOffset = 5;
    int FYOffset = 3;
    TBalloonStemPos FStemPos = spLeft;
    Qt::Alignment FAlignment = Qt::AlignLeft;
    bool FShowAccelChar = false;
    TFocusAccelerator* Accelerator;
};
