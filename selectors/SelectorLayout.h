// The split of the selectors' main panel between the file list and the preview: side by side or
// stacked, the size of the list pane, and what the preview switch and a resize do to them.
// SPDX-License-Identifier: MIT
#pragma once

#include "selectors/SelectorControls.h"
#include "widgets/Panel.h"

#include <QSize>

#include <cstdint>

class QWidget;

// How thick the bar between the list and the preview is.
inline constexpr int SplitterThickness = 4;

class TSelectorLayout {
public:
    TSelectorLayout(const QWidget& dialog, const TSelectorControls& controls);

    // True: list and preview side by side; false: stacked. Kept while the preview is closed.
    bool SplitVertical() const { return FSplitVertical; }
    // The list fills the main panel: the preview is closed.
    bool ListFills() const;

    // The opening's layout before the settings: side by side.
    void StartSideBySide();
    // The panes as the opening shows them, once the settings are read: with the preview or not.
    void ShowPanes(bool previewShown);
    // The split as the settings give it, and as it is to be saved.
    void LoadSplit(const TFileBrowserSettings& browser);
    void StoreSplit(TFileBrowserSettings& browser) const;
    // The "SplitPos" read at the opening, applied again while the frame is fitted: that resize
    // is still the opening, not a later one that halves the list pane.
    void ApplyOpeningSplitPos();

    // The split buttons' click: the direction of the button held down.
    void SplitVButtonClick();
    // The preview switched on, laid out afresh in the direction last chosen, or off.
    void ShowPreview(bool on);
    // The dialog resized: a list pane that would push the splitter out takes half.
    void FormResize();
    void SetListPaneSize(int size);

private:
    // The preview with its splitter and split buttons shown, or hidden with the list filling
    // the main panel.
    void SetPreviewShown(bool shown);
    void ToStacked();
    void ToSideBySide();
    void SetSplitAlign(TAlign align, QSize listPane, QSize splitter);
    // The opening's rule for "SplitPos": the list pane takes it, up to the client area less the
    // splitter.
    void ApplySplitPos(int position);
    int ListPaneSize() const;

    const QWidget& Dialog;
    const TSelectorControls& Ui;
    bool FSplitVertical = true;
    std::int16_t SavedSplitPos = 0;
    int OpeningSplitPos = 0;
};
