// The rules of dragging the clock: when a press arms a move, and how the window follows the
// mouse where the window system cannot move it.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>

class TWindowDrag {
public:
    // A press arms a move only with the left button; any other press disarms it.
    void Press(bool leftButton, QPoint globalPos, QPoint windowPos);
    void Release();
    bool Armed() const { return IsArmed; }
    // The global point of the last press, where a move grabbed the window.
    QPoint PressPoint() const { return PressPos; }
    // The first move after an armed press starts the move and disarms the press.
    bool TakeMoveStart();

    // Following by ourselves, from the press point until the button is released.
    void Follow() { IsFollowing = true; }
    bool Following() const { return IsFollowing; }
    QPoint WindowPosFor(QPoint globalPos) const;

private:
    bool IsArmed = false;
    bool IsFollowing = false;
    QPoint PressPos;
    QPoint StartWindowPos;
};
