// The Browse routine of the Preferences and alarm dialogs: one open dialog, one file chosen.
#pragma once

#include <QString>

class QFileDialog;

// What a Browse button asks for; a request can grow the choice of selector without its callers
// changing shape.
struct TBrowseRequest {
    QString Directory;
    // Filters as "Name|mask;mask|Name|mask", the first one selected.
    QString Filters;
};

// Shows dialog, an open dialog of one existing file, at the request's directory and filters.
// The chosen file, or empty when the user cancels.
QString BrowseFile(QFileDialog& dialog, const TBrowseRequest& request);
