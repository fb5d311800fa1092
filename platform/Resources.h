// Pictures compiled into the program, and the application icon made of them.
// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The built-in picture name ("face", "cursors/CLOCKHANDGRAB"), made straight from the raw pixels
// that scripts/make-resources.py writes to ":/<name>.raw": no decoder runs and no picture plugin
// is looked for. An 8-bit image with its colour table, or a 32-bit one with alpha; null when
// there is no such picture or it is malformed.
QImage ResourceImage(const QString& name);

// The drawn size of our glyphs, cursors and list icons nearest to ratio device pixels a point: 1
// or 2. Halfway, at 1.5, the larger: shrinking a drawing keeps more of it than enlarging does.
int DrawnScale(qreal ratio);
// One of our glyphs, cursors or list icons for a screen of ratio device pixels a point (by
// default the primary screen's): its 2x drawing, "name@2x" beside "name", where that is the nearer
// size. The 2x drawing says it has two device pixels a point, so it takes the 1x one's place.
QImage GlyphImage(const QString& name);
QImage GlyphImage(const QString& name, qreal ratio);

// The program's icon at the sizes that task bars, window lists and window switchers ask for.
QIcon ApplicationIcon();
