// The 3-D label: a caption that looks raised or sunk into the surface, and can act as a button.
// SPDX-License-Identifier: MIT
#include "controls/Label3d.h"

#include <QMouseEvent>

TLabel3D::TLabel3D(QWidget* parent)
    : TCustomLabel(parent) {
    SetTransparent(true);
}

void TLabel3D::SetOffset(std::int16_t value) {
    if (value == FOffset)
        return;
    FOffset = value;
    update();
}

void TLabel3D::SetLabelStyle(TLabelStyle value) {
    if (value == FLabelStyle)
        return;
    SetOffset(static_cast<std::int16_t>(-FOffset));
    FLabelStyle = value;
}

void TLabel3D::SetAsButton(bool value) {
    if (value == FAsButton)
        return;
    if (value && FLabelStyle == lsLowered)
        SetLabelStyle(lsRaised);
    FAsButton = value;
}

// The shadow copies always break at words and always take "&" as the accelerator mark, whatever
// WordWrap and ShowAccelChar say for the caption itself.
void TLabel3D::Paint(TCanvas& canvas) {
    PaintBackground(canvas);
    canvas.Brush.Style = bsClear;
    canvas.Font = Font();
    const unsigned flags = AlignmentFlag() | DT_EXPANDTABS | DT_WORDBREAK;

    QRect light = rect().translated(-FOffset, -FOffset);
    canvas.Font.Color = clWhite;
    canvas.DrawText(LabelText(), light, flags);

    QRect dark = rect().translated(FOffset, FOffset);
    canvas.Font.Color = clBlack;
    canvas.DrawText(LabelText(), dark, flags);

    PaintCaption(canvas);
}

bool TLabel3D::Inside(const QPoint& point) const {
    return point.x() >= 0 && point.x() <= width() && point.y() >= 0 && point.y() <= height();
}

void TLabel3D::MouseDown(const QMouseEvent& event) {
    if (!FAsButton) {
        TCustomLabel::MouseDown(event);
        return;
    }
    if (event.button() == Qt::LeftButton && FLabelStyle != lsLowered && isEnabled())
        SetLabelStyle(lsLowered);
}

// Follows the pointer in and out only while the left button alone is held.
void TLabel3D::MouseMove(const QMouseEvent& event) {
    if (!FAsButton) {
        TCustomLabel::MouseMove(event);
        return;
    }
    if (event.buttons() != Qt::LeftButton || event.modifiers() != Qt::NoModifier)
        return;
    const bool inside = Inside(event.position().toPoint());
    if (inside != (FLabelStyle == lsLowered))
        SetLabelStyle(inside ? lsLowered : lsRaised);
}

void TLabel3D::MouseUp(const QMouseEvent& event) {
    if (!FAsButton) {
        TCustomLabel::MouseUp(event);
        return;
    }
    if (Inside(event.position().toPoint()))
        SetLabelStyle(lsRaised);
}
