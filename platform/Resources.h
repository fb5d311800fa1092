// Pictures compiled into the program.
#pragma once

#include <QImage>
#include <QString>

// Reads one of our XPM resources with the built-in reader only, so that no picture plugin
// has to be loaded at start.
QImage ResourceImage(const QString& path);
