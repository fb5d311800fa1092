// The gauge: a flat horizontal bar that fills from the left as its progress rises.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Graphics.h"

#include <QWidget>

// The width in pixels of the filled part of a bar width pixels wide; 0 for an empty range.
int GaugeFilledWidth(int progress, int minValue, int maxValue, int width);

// No text and no border; the bar in ForeColor over BackColor.
class TGauge : public QWidget {
    Q_OBJECT

public:
    explicit TGauge(QWidget* parent = nullptr);

    int MinValue() const { return FMinValue; }
    int MaxValue() const { return FMaxValue; }
    // The range is kept with its minimum below its maximum; the progress is clamped into it.
    void SetRange(int minValue, int maxValue);
    int Progress() const { return FProgress; }
    void SetProgress(int progress);
    TColor ForeColor() const { return FForeColor; }
    void SetForeColor(TColor color);
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FMinValue = 0;
    int FMaxValue = 100;
    int FProgress = 0;
    TColor FForeColor = clBlack;
    TColor FBackColor = clWhite;
};
