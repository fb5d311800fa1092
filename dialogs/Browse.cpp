// The Browse routine over the system's open dialog or the suite's selectors.
// SPDX-License-Identifier: MIT
#include "dialogs/Browse.h"

#include "messages/DialogHook.h"
#include "platform/FileFilters.h"
#include "selectors/Filesel.h"
#include "selectors/Imagesel.h"

#include <QFileDialog>

namespace {

// Asks for one file name, either with the caller's QFileDialog or with one of two selectors, as
// request.Browser says. BrowseFile hands the first case to BrowseSystemDialog; for the others it
// passes local copies of the directory and mask, so the request stays unchanged. Cancelling gives
// an empty string on every path.
QString BrowseSystemDialog(QFileDialog& dialog, const TBrowseRequest& request) {
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(request.Directory);
    // The caller may use the same dialog again, so a name left from an earlier call is dropped.
    dialog.selectFile(QString());
    dialog.setNameFilters(FileDialogFilters(request.Filters));
    dialog.selectNameFilter(dialog.nameFilters().value(0));
    if (ExecModal(dialog) != mrOk)
        return QString();
    // value(0) gives an empty string for an empty list, which callers take as a cancel.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString BrowseFile(QFileDialog& dialog, const TBrowseRequest& request) {
    if (request.Browser == brSystemDialog)
        return BrowseSystemDialog(dialog, request);
    QString directory = request.Directory;
    QString mask = request.Masks;
    QString chosen;
    const bool confirmed = request.Browser == brImageSelector
                               ? SelectImage(request.Caption, directory, mask, chosen, true)
                               : SelectFile(request.Caption, directory, mask, chosen, false, true);
    return confirmed ? chosen : QString();
}
