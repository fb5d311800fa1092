// The file selector, which picks any file and can show its text, and SelectFile.
// SPDX-License-Identifier: MIT
#include "selectors/Filesel.h"

#include "controls/KelSpeed.h"
#include "messages/Errors.h"
#include "platform/Exceptions.h"
#include "platform/Utils.h"
#include "settings/SelectorSettings.h"
#include "widgets/FileViewer.h"
#include "widgets/Panel.h"

#include <QFileInfo>
#include <QLineEdit>

#include <memory>

// The dialog adds a text viewer to the shared selector: UpdatePreview opens it on a path and
// ClearPreview closes it. FNameRequired decides both whether the list offers its new-file entry
// and what NameOptional answers. SelectFile builds one dialog per call, sets that flag before
// running it, and turns an exception into a report and false.
TFileSelectorDialog::TFileSelectorDialog(QWidget* parent)
    : TSelectorDialog(skFile, parent)
    , Invert(InvertControl())
    , FileViewer(new TOvcFileViewer(ViewerPanel())) {
    Invert->setObjectName(QStringLiteral("Invert"));
    FileViewer->setObjectName(QStringLiteral("FileViewer"));
    connect(Invert, &QAbstractButton::clicked, this, &TFileSelectorDialog::InvertClick);
    SetAlign(FileViewer, alClient);
    FileViewer->setAccessibleName(tr("No preview"));
}

void TFileSelectorDialog::SetNameRequired(bool required) {
    FNameRequired = required;
    TListDetails details = FileList()->ListDetails();
    // The entry belongs in the list exactly when no name is required, so the list is touched only
    // when the two disagree: required with the entry present gives true != false, and it is
    // excluded.
    if (details.Contains(ldNewFile) != !required)
        FileList()->SetListDetails(required ? details.Exclude(ldNewFile)
                                            : details.Include(ldNewFile));
}

void TFileSelectorDialog::InvertClick() {
    FlipListOrder();
}

void TFileSelectorDialog::UpdatePreview(const QString& path) {
    // Only an open viewer counts as up to date, so a file that failed to open is tried again when
    // its path comes back.
    if (FileViewer->IsOpen() && FileViewer->FileName == path)
        return;
    FileViewer->FileName = path;
    const int error = FileViewer->SetIsOpen(true);
    // A file that fails, or that is never read, as a FIFO, leaves the viewer closed.
    FileViewer->setAccessibleName(FileViewer->IsOpen()
                                      ? tr("Preview of %1").arg(QFileInfo(path).fileName())
                                      : tr("No preview"));
    if (error)
        throw EInOutError(DosErrorFromErrno(error), path);
}

void TFileSelectorDialog::ClearPreview() {
    if (FileViewer->IsOpen())
        FileViewer->SetIsOpen(false);
    FileViewer->setAccessibleName(tr("No preview"));
}

void TFileSelectorDialog::LoadViewerSettings(const TIniFile& file) {
    TFileViewerSettings viewer;
    viewer.Font = FileViewer->FixedFont();
    ReadFileViewer(file, viewer);
    TFont font = viewer.Font;
    // Only the family is replaced; the size and colour that were read stay.
    if (!TOvcFileViewer::IsFixedPitchFamily(font.Name))
        font.Name = FileViewer->FixedFont().Name;
    FileViewer->SetFixedFont(font);
    FileViewer->SetColor(viewer.Color);
    FileViewer->SetMarginColor(viewer.Color);
    FileViewer->SetHighlightColors({false, viewer.Color, font.Color});
    FileViewer->SetExpandTabs(viewer.ExpandTabs);
    FileViewer->SetTabSize(viewer.TabSize);
}

bool TFileSelectorDialog::NameOptional() const {
    return !FNameRequired;
}

void TFileSelectorDialog::DirectoryOpened() {
    const QString typed = FName()->text();
    // With "/a/b.txt" typed and "/c" opened, the name becomes "/c/b.txt". Without a slash
    // lastIndexOf gives -1, so mid(0) keeps the whole text.
    if (!typed.isEmpty())
        FName()->setText(JoinPath(FileList()->Directory(), typed.mid(typed.lastIndexOf(u'/') + 1)));
}

bool SelectFile(const QString& caption, QString& directory, QString& mask, QString& fileName,
                bool allowPreview, bool nameRequired) {
    try {
        const auto dialog = std::make_unique<TFileSelectorDialog>();
        dialog->SetNameRequired(nameRequired);
        // RunSelector has to come first, as the test for an empty name looks at the fileName it
        // leaves behind.
        return dialog->RunSelector(caption, directory, mask, fileName, allowPreview) &&
               (!nameRequired || !fileName.isEmpty());
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
