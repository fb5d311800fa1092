// The file selector, which picks any file and can show its text, and SelectFile.
#include "selectors/Filesel.h"

#include "common/DialogHook.h"
#include "common/Errors.h"
#include "components/KelSpeed.h"

#include <memory>

TFileSelectorDialog::TFileSelectorDialog(QWidget* parent)
    : TSelectorDialog(skFile, parent)
    , Invert(InvertControl) {
    connect(Invert, &QAbstractButton::clicked, this, &TFileSelectorDialog::InvertClick);
}

void TFileSelectorDialog::InvertClick() {
    FlipListOrder();
}

void TFileSelectorDialog::LoadViewerSettings(const TIniFile& file) {
    ReadFileViewer(file, ViewerSettings);
}

bool TFileSelectorDialog::NameOptional() const {
    return !NameRequired;
}

bool SelectFile(const QString& caption, QString& directory, QString& mask, QString& fileName,
                bool allowPreview, bool nameRequired) {
    try {
        const auto dialog = std::make_unique<TFileSelectorDialog>();
        dialog->NameRequired = nameRequired;
        if (!nameRequired) {
            TListDetails details = dialog->FileList->ListDetails();
            dialog->FileList->SetListDetails(details.Include(ldNewFile));
        }
        return RunSelector(*dialog, caption, directory, mask, fileName, allowPreview) &&
               (!nameRequired || !fileName.isEmpty());
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
