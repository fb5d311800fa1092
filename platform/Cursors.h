// The application's table of mouse cursors, the two hand cursors drawn for the clock, and the
// screen cursor that covers every window while a job runs.
// SPDX-License-Identifier: MIT
#pragma once

#include <QCursor>
#include <QString>

inline constexpr int crClockHandGrab = 1;
inline constexpr int crClockHandPoint = 2;

// Numbers that were never registered give the arrow.
void RegisterCursor(int number, const QCursor& cursor);
QCursor ScreenCursor(int number);

// A one-bit cursor from "cursors/<name>" (black, white and transparent pixels), or its 2x
// drawing where the screen is nearer 2x, with its hot spot at 5,1 of the 1x drawing (11,3 of the
// 2x one). A missing resource gives the arrow.
QCursor LoadCursorResource(const QString& name);

// Registers "CLOCKHANDGRAB" as crClockHandGrab and "CLOCKHANDPOINT" as crClockHandPoint.
void RegisterClockCursors();

// Shows a cursor over the whole application for as long as it lives: the application override
// cursor, pushed on construction and popped on destruction, so none is ever left behind.
class TScreenCursor {
public:
    explicit TScreenCursor(const QCursor& cursor);
    ~TScreenCursor();
    TScreenCursor(const TScreenCursor&) = delete;
    TScreenCursor& operator=(const TScreenCursor&) = delete;
};
