// The windowless control with a canvas that the suite's picture controls paint on.
// SPDX-License-Identifier: MIT
#include "controls/Kelgraph.h"

#include <QImage>
#include <QPainter>
#include <QScopeGuard>

TKelGraphicControl::TKelGraphicControl(QWidget* parent)
    : QWidget(parent) {}

void TKelGraphicControl::Paint() {}

void TKelGraphicControl::RenderTo(QImage& image) {
    QPainter painter(&image);
    painter.setClipRect(rect());
    PaintWith(painter);
}

void TKelGraphicControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintWith(painter);
}

void TKelGraphicControl::PaintWith(QPainter& painter) {
    TCanvas canvas(painter);
    FCanvas = &canvas;
    FPainter = &painter;
    // The canvas dies with this frame, also when Paint throws.
    const auto unbind = qScopeGuard([this] {
        FCanvas = nullptr;
        FPainter = nullptr;
    });
    Paint();
}
