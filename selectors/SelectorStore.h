// The selectors' settings as the dialog shows them: sections "File Browser" and "File Manager"
// read into the controls at the opening, and "File Browser" written back from them at the close.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class TIniFile;
class TSelectorFrame;
class TSelectorLayout;
struct TSelectorControls;

class TSelectorStore {
public:
    TSelectorStore(const TSelectorControls& controls, TSelectorLayout& layout,
                   TSelectorFrame& frame);

    // loadViewer reads the file selector's section "File Viewer", between the split and the
    // list's look. A failure is reported, and what was read before it stays applied.
    void LoadSettings(const std::function<void(const TIniFile&)>& loadViewer);
    void SaveSettings() const;

private:
    const TSelectorControls& Ui;
    TSelectorLayout& Layout;
    TSelectorFrame& Frame;
};
