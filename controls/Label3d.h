// The 3-D label: a caption that looks raised or sunk into the surface, and can act as a button.
// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/CustomLabel.h"

#include <cstdint>

enum TLabelStyle { lsRaised, lsLowered };

// Draws a white copy of the caption moved up and left by Offset, a black copy moved down and
// right by Offset, and the caption itself on top: raised with a positive Offset, lowered with a
// negative one. The label is transparent from the start.
class TLabel3D : public TCustomLabel {
    Q_OBJECT
public:
    explicit TLabel3D(QWidget* parent = nullptr);

    std::int16_t Offset() const { return FOffset; }
    void SetOffset(std::int16_t value);
    // A new style flips the sign of Offset, so the two stay paired when set through here.
    TLabelStyle LabelStyle() const { return FLabelStyle; }
    void SetLabelStyle(TLabelStyle value);
    // As a button the label sinks while the left button holds it down and the pointer is over
    // it; OnMouseDown, OnMouseMove and OnMouseUp then stay silent. Turning it on raises a
    // lowered label first.
    bool AsButton() const { return FAsButton; }
    void SetAsButton(bool value);

protected:
    void Paint(TCanvas& canvas) override;
    void MouseDown(const QMouseEvent& event) override;
    void MouseMove(const QMouseEvent& event) override;
    void MouseUp(const QMouseEvent& event) override;

private:
    // Both edges count as inside.
    bool Inside(const QPoint& point) const;

    std::int16_t FOffset = 1;
    TLabelStyle FLabelStyle = lsRaised;
    bool FAsButton = false;
};
