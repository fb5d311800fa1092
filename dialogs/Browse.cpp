// The Browse routine over the system's open dialog.
#include "dialogs/Browse.h"

#include "common/DialogHook.h"
#include "platform/FileFilters.h"

#include <QFileDialog>

// The caller's dialog is used again and again, so each call sets its mode, directory, file and
// filters anew. value(0) yields an empty string, not an error, when a list is empty.
QString BrowseFile(QFileDialog& dialog, const TBrowseRequest& request) {
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(request.Directory);
    dialog.selectFile(QString());
    dialog.setNameFilters(FileDialogFilters(request.Filters));
    dialog.selectNameFilter(dialog.nameFilters().value(0));
    if (ExecModal(dialog) != mrOk)
        return QString();
    return dialog.selectedFiles().value(0);
}
