// The file-type filters of the open dialogs, from the bar-separated form the program gives them.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// "Name|masks|Name|masks..." with masks separated by ";" becomes one "Name (masks)" entry a pair
// in Qt's form; "*.*" becomes "*", since it matches every name, also one without a dot. Each
// other mask is listed as given, in lower case and in upper case. A name without its masks is
// dropped.
QStringList FileDialogFilters(const QString& filter);
