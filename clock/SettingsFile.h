// Reading and writing the clock's section of the shared settings file.
#pragma once

#include <QPoint>
#include <QSize>

class TClockForm;

// Reads section "Clock" into the form: fields, window position and style, title bar and fonts.
// Errors are reported and the form keeps what it has read so far.
void LoadSettings(TClockForm& form);
// Writes everything LoadSettings reads except "WindowsFileSelector", in one pass; a failure is
// reported and leaves the file as it was.
void SaveSettings(TClockForm& form);

// A left beyond the screen's width less 30 pixels becomes 0, and so does such a top, so that a
// window saved on a larger screen can be reached; negative positions stay.
QPoint KeepWindowOnScreen(QPoint position, QSize screen);
