// Moving the selectors' file list between folders and masks: a location chosen or typed, a name
// typed that is a folder or a mask, an entry opened from the list, and the filter.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

struct TSelectorControls;

class TSelectorNavigation {
public:
    // directoryOpened runs after a drive, the root, the parent or a folder was opened from the
    // list.
    TSelectorNavigation(const TSelectorControls& controls, std::function<void()> directoryOpened);

    void LocationListChange();
    void LocationBoxExit();
    // Lists a location typed as the location box takes it; false, after telling the user, when
    // its folder cannot be opened.
    bool GoToTypedLocation(const QString& text);
    // A folder typed as the file name is opened and one with a wildcard sets the mask, as in the
    // location box; false for any other name, which OK returns.
    bool OpenTypedName();
    void FilterListChange();
    void FilterBoxExit();
    void OpenFromList(const QString& name);

private:
    void InvalidLocation(const QString& location) const;

    const TSelectorControls& Ui;
    std::function<void()> DirectoryOpened;
};
