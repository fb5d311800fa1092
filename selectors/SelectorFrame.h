// The selectors' window frame: the size the form was laid out at, the frame the settings ask for
// brought onto a screen, and that frame given back exactly once the window manager has framed it.
// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

class TSelectorFrame {
public:
    // The frame the form was laid out at.
    static constexpr QSize FormFrame{528, 402};

    // Sizes the dialog so that its frame, with the margins last seen, is FormFrame.
    explicit TSelectorFrame(QWidget& dialog);

    QRect FrameRect() const;
    void SetFrameRect(const QRect& frame);
    // The window manager's frame is known only once the window is on the screen: the saved
    // frame size is then given back exactly, so the dialog never grows from one opening to the
    // next.
    void AdjustToFrame();
    // The window's real frame has been seen.
    bool Adjusted() const { return FrameAdjusted; }
    // A resize made by AdjustToFrame, which is still the opening.
    bool Fitting() const { return FittingFrame; }

private:
    QWidget& Dialog;
    // The frame asked for by the settings.
    QRect WantedFrame;
    bool FrameAdjusted = false;
    bool FittingFrame = false;
};
