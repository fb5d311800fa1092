// Reading and writing the clock's section of the shared settings file.
// SPDX-License-Identifier: MIT
#pragma once

#include "settings/ClockSettings.h"

#include <QPoint>
#include <QSize>

// Reads section "Clock" into settings; a missing or unreadable key keeps its rule's default.
// Errors are reported and settings keeps what was read so far.
void LoadSettings(TClockSettings& settings);
// Writes everything LoadSettings reads except "WindowsFileSelector", in one pass; a failure is
// reported and leaves the file as it was.
void SaveSettings(const TClockSettings& settings);

// A left beyond the screen's width less 30 pixels becomes 0, and so does such a top, so that a
// window saved on a larger screen can be reached; negative positions stay.
QPoint KeepWindowOnScreen(QPoint position, QSize screen);
