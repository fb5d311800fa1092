// The rules of dragging the clock window.
// SPDX-License-Identifier: MIT
#include "clock/WindowDrag.h"

void TWindowDrag::Press(bool leftButton, QPoint globalPos, QPoint windowPos) {
    IsArmed = leftButton;
    IsFollowing = false;
    PressPos = globalPos;
    StartWindowPos = windowPos;
}

void TWindowDrag::Release() {
    IsArmed = false;
    IsFollowing = false;
}

// Disarms as it reads, so one press starts at most one move.
bool TWindowDrag::TakeMoveStart() {
    const bool start = IsArmed;
    IsArmed = false;
    return start;
}

// Measured from the press: a window at 53,50 pressed at 100,100 goes to 63,45 for a pointer at
// 110,95.
QPoint TWindowDrag::WindowPosFor(QPoint globalPos) const {
    return StartWindowPos + (globalPos - PressPos);
}
