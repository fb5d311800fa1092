// The windowless control with a canvas that the suite's picture controls paint on.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Graphics.h"

#include <QWidget>

class TKelGraphicControl : public QWidget {
    Q_OBJECT
public:
    explicit TKelGraphicControl(QWidget* parent = nullptr);

    // The canvas of the paint in progress; null outside Paint.
    TCanvas* Canvas() const { return FCanvas; }
    // Paints the control onto image at (0, 0) exactly as on the screen, clipped to its size.
    void RenderTo(QImage& image);

protected:
    virtual void Paint();
    // The painter under Canvas(), for what a canvas cannot draw; null outside Paint.
    QPainter* Painter() const { return FPainter; }
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintWith(QPainter& painter);

    TCanvas* FCanvas = nullptr;
    QPainter* FPainter = nullptr;
};
