// The Browse routine of the Preferences and alarm dialogs: one open dialog, one file chosen.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QFileDialog;

// Which dialog a Browse button opens: the system's open dialog (when WindowsFileSelector is on),
// or the suite's image or file selector.
enum TBrowser { brSystemDialog, brImageSelector, brFileSelector };

// What a Browse button asks for.
struct TBrowseRequest {
    TBrowser Browser = brSystemDialog;
    QString Directory;
    // The system dialog's filters, as "Name|mask;mask|Name|mask", the first one selected.
    QString Filters;
    // The selector's caption and mask text ("*.BMP *.PCX").
    QString Caption;
    QString Masks;
};

// Shows the dialog the request names at its directory: the system dialog is given, an open
// dialog of one existing file; the image selector offers its preview, the file selector needs a
// name and shows none. The chosen file, or empty when the user cancels.
QString BrowseFile(QFileDialog& dialog, const TBrowseRequest& request);
