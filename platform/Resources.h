// Pictures compiled into the program, and the application icon made of them.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The built-in picture name ("face", "cursors/CLOCKHANDGRAB"), made straight from the raw pixels
// that scripts/make-resources.py writes to ":/<name>.raw": no decoder runs and no picture plugin
// is looked for. An 8-bit image with its colour table, or a 32-bit one with alpha; null when
// there is no such picture or it is malformed.
QImage ResourceImage(const QString& name);

// The program's icon at the sizes that task bars, window lists and window switchers ask for.
QIcon ApplicationIcon();
