// Pictures compiled into the program, and the application icon made of them.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// Reads one of our resources with Qt's built-in reader of its format only, so that no picture
// plugin has to be loaded at start.
QImage ResourceImage(const QString& path, const char* format = "xpm");

// The program's icon at the sizes that task bars, window lists and window switchers ask for.
QIcon ApplicationIcon();
