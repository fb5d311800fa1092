// Talking to the window manager: a window's move from the point where the mouse grabbed it, and
// what its frame offers.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <Qt>

class QWindow;

// Asks the window manager to move window with the mouse as though the move had begun at
// grabbedAt, the global point of the button press, so that the grabbed point stays under the
// pointer however far it has gone since. False where no window manager takes the move: the
// caller then moves the window itself.
bool BeginSystemMove(QWindow& window, QPoint grabbedAt);

// Tells the window manager, through the Motif window hints that it reads as the window is
// mapped, the functions and buttons that flags name and no others: moving always, resizing and
// the resize frame only for a resizable window, closing, minimising and maximising (the last
// only when resizable) for their button hints, the system menu for its hint. Call it on a
// created window before it shows; nothing happens off X11.
void SetWindowFunctions(QWindow& window, Qt::WindowFlags flags, bool resizable);
