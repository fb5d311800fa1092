// The application's table of mouse cursors, the two hand cursors drawn for the clock, and the
// screen cursor that covers every window while a job runs.
#pragma once

#include <QCursor>
#include <QString>

inline constexpr int crClockHandGrab = 1;
inline constexpr int crClockHandPoint = 2;

// Numbers that were never registered give the arrow.
void RegisterCursor(int number, const QCursor& cursor);
QCursor ScreenCursor(int number);

// A one-bit cursor from the built-in picture "cursors/<name>" (black, white and transparent
// pixels), with its hot spot at 5,1. A missing resource gives the arrow.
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
