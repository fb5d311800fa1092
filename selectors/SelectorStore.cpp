// Reading the selectors' settings into the dialog and writing them back.
// SPDX-License-Identifier: MIT
#include "selectors/SelectorStore.h"

#include "messages/Errors.h"
#include "platform/Utils.h"
#include "selectors/SelectorCombo.h"
#include "selectors/SelectorControls.h"
#include "selectors/SelectorFrame.h"
#include "selectors/SelectorLayout.h"
#include "settings/IniFile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QSignalBlocker>

// Carries settings between the settings file and the dialog's controls, in two passes. Loading
// fills plain records from the file and applies them to the window frame, the file list, the split
// and the two drop-down lists. Saving collects window, columns, split and switches from the same
// controls and writes only the browser record, so the font, colours, filters and locations are
// read here but not written back. Controls, layout and frame are held by reference and must
// outlive the store.
TSelectorStore::TSelectorStore(const TSelectorControls& controls, TSelectorLayout& layout,
                               TSelectorFrame& frame)
    : Ui(controls)
    , Layout(layout)
    , Frame(frame) {}

void TSelectorStore::LoadSettings(const std::function<void(const TIniFile&)>& loadViewer) {
    TFileList* list = Ui.FileList;
    {
        // Emptied before the try block, so neither list keeps entries of an earlier load when
        // reading fails. The blockers keep handlers of the two lists from reacting to the
        // clearing.
        const QSignalBlocker locations(Ui.LocationList), filters(Ui.FilterList);
        Ui.LocationList->clear();
        Ui.FilterList->clear();
    }
    try {
        const TIniFile file(GetSettingsFileName());
        TFileBrowserSettings browser;
        // The record starts from the present rectangle and column widths, so whatever the read
        // leaves untouched is applied back unchanged.
        browser.WindowPos = Frame.FrameRect();
        for (int column = 0; column < DetailColumns; ++column)
            browser.DetailWidth[column] = list->ColumnWidth(DetailItems[column]);
        ReadFileBrowser(file, browser);

        Frame.SetFrameRect(browser.WindowPos);
        for (int column = 0; column < DetailColumns; ++column)
            list->SetColumnWidth(DetailItems[column], browser.DetailWidth[column]);
        // Details and inverted order are only ever switched on here: a stored false leaves the
        // control as it stands. The preview switch below is set either way.
        if (browser.ShowFileDetails)
            Ui.ShowDetail->setChecked(true);
        if (browser.InvertFileList)
            list->SetListOrder(flInverted);
        Ui.Preview->setChecked(browser.Preview);
        Layout.LoadSplit(browser);

        loadViewer(file);

        TFileManagerSettings manager;
        manager.Font = list->Font();
        ReadFileManager(file, manager);
        list->SetShowSystemFiles(manager.ShowSystemFiles);
        // Zero selects lower case and every other number upper case.
        list->SetTextCase(manager.TextCase == 0 ? tcLowerCase : tcUpperCase);
        list->SetFont(manager.Font);
        list->SetColor(manager.ListColor);
        list->SetHighlightFG(manager.HighlightFG);
        list->SetHighlightBG(manager.HighlightBG);

        // The earlier blockers ended with their own block, so filling needs new ones; they last
        // until the end of the try block and also cover the reset of the location index. The
        // dialog's own mask comes first in the filter list: untranslated, a mask of *.txt gives
        // "Default|*.txt".
        const QSignalBlocker locations(Ui.LocationList), filters(Ui.FilterList);
        // The text belongs to the dialog, whose translations hold it.
        Ui.FilterList->addItem(QCoreApplication::translate("TSelectorDialog", "Default|") +
                               list->FileMask());
        Ui.FilterList->addItems(manager.Filters.isEmpty() ? BuiltInFilters() : manager.Filters);
        Ui.LocationList->addItems(manager.Locations.isEmpty() ? BuiltInLocations()
                                                              : manager.Locations);
        // No location is chosen until the user picks one; the box above shows the folder.
        Ui.LocationList->setCurrentIndex(-1);
    } catch (...) {
        ReportCurrentException();
    }
}

void TSelectorStore::SaveSettings() const {
    try {
        // The whole record is gathered from the controls before the file is opened for writing.
        TFileBrowserSettings browser;
        browser.WindowPos = Frame.FrameRect();
        browser.ShowFileDetails = Ui.ShowDetail->isChecked();
        browser.InvertFileList = Ui.FileList->ListOrder() == flInverted;
        browser.Preview = Ui.Preview->isChecked();
        Layout.StoreSplit(browser);
        for (int column = 0; column < DetailColumns; ++column)
            browser.DetailWidth[column] = Ui.FileList->ColumnWidth(DetailItems[column]);
        TIniFile file(GetSettingsFileName());
        WriteFileBrowser(file, browser);
        file.UpdateFile();
    } catch (...) {
        ReportCurrentException();
    }
}
