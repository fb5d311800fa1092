// The split between the selectors' file list and preview.
// SPDX-License-Identifier: MIT
#include "selectors/SelectorLayout.h"

#include "controls/KelSpeed.h"

#include <QCheckBox>

#include <initializer_list>

// Keeps one number for the split, the list pane's height when FileListPanel is alTop and its width
// otherwise, and derives the rest from the panels' alignment. FSplitVertical holds the direction
// while the preview is closed and the list pane is alClient; SavedSplitPos holds the size for that
// time. The controls behind Ui are not yet built when the dialog constructs this object, so the
// constructor keeps the references and reads nothing. At the opening LoadSplit comes before
// ShowPanes, which may hand the whole main panel to the list.
TSelectorLayout::TSelectorLayout(const QWidget& dialog, const TSelectorControls& controls)
    : Dialog(dialog)
    , Ui(controls) {}

bool TSelectorLayout::ListFills() const {
    return GetAlign(Ui.FileListPanel) == alClient;
}

void TSelectorLayout::StartSideBySide() {
    FSplitVertical = true;
}

void TSelectorLayout::ShowPanes(bool previewShown) {
    // Hiding changes the alignment of the list pane but not of SplitterPanel, so the button
    // pressed below still matches the direction.
    SetPreviewShown(previewShown);
    (GetAlign(Ui.SplitterPanel) == alLeft ? Ui.SplitVButton : Ui.SplitHButton)->SetDown(true);
}

void TSelectorLayout::SetPreviewShown(bool shown) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{Ui.ViewerPanel, Ui.SplitterPanel, Ui.SplitBtnPanel})
        control->setVisible(shown);
    if (!shown)
        SetAlign(Ui.FileListPanel, alClient);
}

void TSelectorLayout::LoadSplit(const TFileBrowserSettings& browser) {
    // Side by side needs no call, as the dialog builds the panels that way.
    if (browser.SplitHorizontal)
        ToStacked();
    OpeningSplitPos = browser.SplitPos;
    ApplySplitPos(OpeningSplitPos);
}

// The split as shown; with the preview closed, the last one it had.
void TSelectorLayout::StoreSplit(TFileBrowserSettings& browser) const {
    // isHidden tells whether a control was hidden itself, so the test still holds after the dialog
    // has closed and its children are no longer visible.
    if (!Ui.Preview->isHidden() && !Ui.ViewerPanel->isHidden()) {
        // The bar is SplitterThickness across, so its shape gives the direction: 500 by 4 lies
        // between stacked panes, 4 by 250 between panes side by side.
        browser.SplitHorizontal = Ui.SplitterPanel->width() > Ui.SplitterPanel->height();
        browser.SplitPos = ListPaneSize();
    } else {
        browser.SplitHorizontal = !FSplitVertical;
        browser.SplitPos = SavedSplitPos;
    }
}

void TSelectorLayout::ApplyOpeningSplitPos() {
    ApplySplitPos(OpeningSplitPos);
}

void TSelectorLayout::ApplySplitPos(int position) {
    const bool sideBySide = GetAlign(Ui.SplitterPanel) == alLeft;
    const QSize client = Dialog.size();
    SetListPaneSize(sideBySide
                        ? ClampSplitPos(position, client.width(), Ui.SplitterPanel->width())
                        : ClampSplitPos(position, client.height(), Ui.SplitterPanel->height()));
    SavedSplitPos = static_cast<std::int16_t>(ListPaneSize());
}

void TSelectorLayout::SplitVButtonClick() {
    // Clicking the direction already in use does nothing; otherwise the pane would be halved and
    // the user's size lost.
    if (Ui.SplitVButton->Down() && !FSplitVertical)
        ToSideBySide();
    else if (Ui.SplitHButton->Down() && FSplitVertical)
        ToStacked();
}

void TSelectorLayout::ToStacked() {
    const TPanel* main = Ui.MainPanel;
    SetSplitAlign(alTop, QSize(main->width(), main->height() / 2),
                  QSize(main->width(), SplitterThickness));
    Ui.SplitterPanel->setCursor(Qt::SplitVCursor);
    FSplitVertical = false;
}

void TSelectorLayout::ToSideBySide() {
    const TPanel* main = Ui.MainPanel;
    SetSplitAlign(alLeft, QSize(main->width() / 2, main->height()),
                  QSize(SplitterThickness, main->height()));
    Ui.SplitterPanel->setCursor(Qt::SplitHCursor);
    FSplitVertical = true;
}

// The sizes are given after both alignments, so neither pane keeps what the other alignment
// made of it.
void TSelectorLayout::SetSplitAlign(TAlign align, QSize listPane, QSize splitter) {
    SetAlign(Ui.FileListPanel, align);
    SetAlign(Ui.SplitterPanel, align);
    Ui.FileListPanel->resize(listPane);
    Ui.SplitterPanel->resize(splitter);
    Realign(Ui.MainPanel);
}

int TSelectorLayout::ListPaneSize() const {
    const TPanel* pane = Ui.FileListPanel;
    return GetAlign(pane) == alTop ? pane->height() : pane->width();
}

void TSelectorLayout::SetListPaneSize(int size) {
    TPanel* pane = Ui.FileListPanel;
    if (GetAlign(pane) == alTop)
        pane->resize(pane->width(), size);
    else
        pane->resize(size, pane->height());
    Realign(Ui.MainPanel);
}

void TSelectorLayout::ShowPreview(bool on) {
    if (on) {
        if (FSplitVertical)
            ToSideBySide();
        else
            ToStacked();
    } else if (!Ui.ViewerPanel->isHidden()) {
        // Read before SetPreviewShown makes the pane alClient, when its width would be that of the
        // whole main panel.
        SavedSplitPos = static_cast<std::int16_t>(ListPaneSize());
    }
    SetPreviewShown(on);
}

void TSelectorLayout::FormResize() {
    if (ListFills())
        return;
    const TPanel* pane = Ui.FileListPanel;
    const TPanel* main = Ui.MainPanel;
    const TPanel* splitter = Ui.SplitterPanel;
    if (FSplitVertical) {
        // With a main panel 300 wide and a splitter of 4, a pane of 296 or more becomes 150, while
        // 295 stays.
        if (pane->width() >= main->width() - splitter->width())
            SetListPaneSize(main->width() / 2);
    } else if (pane->height() >= main->height() - splitter->height()) {
        SetListPaneSize(main->height() / 2);
    }
}
