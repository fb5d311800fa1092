// Moving the selectors' file list between folders and masks.
// SPDX-License-Identifier: MIT
#include "selectors/SelectorNavigation.h"

#include "messages/Alert.h"
#include "platform/Attributes.h"
#include "platform/Utils.h"
#include "selectors/SelectorCombo.h"
#include "selectors/SelectorControls.h"
#include "selectors/SrchAll.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace {

// Turns chosen or typed texts into folders and masks for the file list, and writes the masks that
// come out of them back to FilterBox. The exit handlers first compare a box with the list's own
// state, so leaving an unchanged box starts nothing. A listing that ended with SearchStopped
// counts as opened, like code 0, so it raises no alert.
bool ListingOpened(std::int16_t code) {
    return code == 0 || code == SearchStopped;
}

} // namespace

TSelectorNavigation::TSelectorNavigation(const TSelectorControls& controls,
                                         std::function<void()> directoryOpened)
    : Ui(controls)
    , DirectoryOpened(std::move(directoryOpened)) {}

void TSelectorNavigation::LocationListChange() {
    const int index = Ui.LocationList->currentIndex();
    if (index < 0)
        return;
    const TLocationEntry entry = ParseLocation(Ui.LocationList->itemText(index));
    // An entry without masks leaves the filter box as it was.
    if (!entry.Masks.isEmpty())
        Ui.FilterBox->setText(entry.Masks);
    if (!ListingOpened(Ui.FileList->SetLocation(entry.Masks, entry.Directory)))
        InvalidLocation(entry.Directory);
    Ui.FileList->setFocus();
}

void TSelectorNavigation::LocationBoxExit() {
    const QString text = Ui.LocationBox->text();
    if (text == Ui.FileList->Directory())
        return;
    // The focus goes back to the box, with the typed text still in it to be corrected.
    if (!GoToTypedLocation(text))
        Ui.LocationBox->setFocus();
}

bool TSelectorNavigation::GoToTypedLocation(const QString& text) {
    const TLocationEntry typed = ParseTypedLocation(text, Ui.FileList->Directory());
    const bool opened = ListingOpened(Ui.FileList->SetLocation(typed.Masks, typed.Directory));
    if (!opened)
        InvalidLocation(text);
    if (!typed.Masks.isEmpty())
        Ui.FilterBox->setText(typed.Masks);
    return opened;
}

bool TSelectorNavigation::OpenTypedName() {
    const QString text = Ui.FName->text();
    // The wildcard is tested first, so "*.txt" goes on as a location without a look at the disk; a
    // name for which GetDirAttr gives 0 is left to the caller.
    if (text.isEmpty() ||
        (!HasWildcard(text) && GetDirAttr(ChosenFileName(text, Ui.FileList->Directory())) == 0))
        return false;
    // A failed location keeps its text for correction. The result is true all the same, so OK does
    // not close the dialog with that text as a file name.
    if (GoToTypedLocation(text))
        Ui.FName->clear();
    return true;
}

void TSelectorNavigation::FilterListChange() {
    const int index = Ui.FilterList->currentIndex();
    if (index < 0)
        return;
    const TFilterEntry entry = ParseFilter(Ui.FilterList->itemText(index));
    Ui.FilterBox->setText(entry.Masks);
    // Choosing the filter already in use sets no mask and just moves the focus to the list.
    if (entry.Masks != Ui.FileList->FileMask())
        Ui.FileList->SetFileMask(entry.Masks);
    Ui.FileList->setFocus();
}

void TSelectorNavigation::FilterBoxExit() {
    if (Ui.FilterBox->text() != Ui.FileList->FileMask())
        Ui.FileList->SetFileMask(Ui.FilterBox->text());
}

void TSelectorNavigation::OpenFromList(const QString& name) {
    // The list moves first, so DirectoryOpened runs with the list already past the change.
    Ui.FileList->SetDirectory(name);
    DirectoryOpened();
}

// The texts belong to the dialog, whose translations hold them.
void TSelectorNavigation::InvalidLocation(const QString& location) const {
    ShowAlert(QCoreApplication::translate("TSelectorDialog", "Invalid Location"),
              location + QCoreApplication::translate("TSelectorDialog",
                                                     "\nis not a valid location! A location must\n"
                                                     "point to an existing directory."));
}
