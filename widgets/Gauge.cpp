// The gauge: its filled width and its painting.
// SPDX-License-Identifier: MIT
#include "widgets/Gauge.h"

#include <QPainter>

#include <algorithm>

// One function maps progress to pixels, and both SetProgress and the painting go through it, so
// they agree on the filled width. The arithmetic runs in 64 bits and the division rounds down:
// progress 33 in a range of 0 to 100 and a width of 50 gives 33 * 50 / 100 = 16 pixels.
int GaugeFilledWidth(int progress, int minValue, int maxValue, int width) {
    if (maxValue <= minValue || width <= 0)
        return 0;
    const qint64 done =
        std::clamp<qint64>(qint64(progress) - minValue, 0, qint64(maxValue) - minValue);
    return int(done * width / (qint64(maxValue) - minValue));
}

TGauge::TGauge(QWidget* parent)
    : QWidget(parent) {
    // The two rectangles of paintEvent cover the whole widget, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGauge::SetRange(int minValue, int maxValue) {
    FMinValue = minValue;
    FMaxValue = std::max(minValue + 1, maxValue);
    SetProgress(FProgress);
    // Needed even if the progress stays the same: 50 fills half of 0 to 100 but a quarter of 0 to
    // 200.
    update();
}

void TGauge::SetProgress(int progress) {
    progress = std::clamp(progress, FMinValue, FMaxValue);
    if (progress == FProgress)
        return;
    const int before = GaugeFilledWidth(FProgress, FMinValue, FMaxValue, width());
    FProgress = progress;
    // A load reports every percent; only a change of the bar's width is worth a paint.
    if (GaugeFilledWidth(FProgress, FMinValue, FMaxValue, width()) != before)
        update();
}

void TGauge::SetForeColor(TColor color) {
    FForeColor = color;
    update();
}

void TGauge::SetBackColor(TColor color) {
    FBackColor = color;
    update();
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int filled = GaugeFilledWidth(FProgress, FMinValue, FMaxValue, width());
    painter.fillRect(QRect(0, 0, filled, height()), ColorToQColor(FForeColor));
    painter.fillRect(QRect(filled, 0, width() - filled, height()), ColorToQColor(FBackColor));
}
