// Handing a window's move to the window manager from the point where the mouse grabbed it.
#pragma once

#include <QPoint>

class QWindow;

// Asks the window manager to move window with the mouse as though the move had begun at
// grabbedAt, the global point of the button press, so that the grabbed point stays under the
// pointer however far it has gone since. False where no window manager takes the move: the
// caller then moves the window itself.
bool BeginSystemMove(QWindow& window, QPoint grabbedAt);
