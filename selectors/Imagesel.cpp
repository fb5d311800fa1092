// The image selector, which picks a picture and can show it, and SelectImage.
#include "selectors/Imagesel.h"

#include "common/Errors.h"
#include "components/KelSpeed.h"

#include <memory>

TImageSelectorDialog::TImageSelectorDialog(QWidget* parent)
    : TSelectorDialog(skImage, parent)
    , InvertButton(InvertControl) {
    connect(InvertButton, &QAbstractButton::clicked, this,
            &TImageSelectorDialog::InvertButtonClick);
}

void TImageSelectorDialog::InvertButtonClick() {
    FlipListOrder();
}

bool SelectImage(const QString& caption, QString& directory, QString& mask, QString& fileName,
                 bool allowPreview) {
    try {
        const auto dialog = std::make_unique<TImageSelectorDialog>();
        return RunSelector(*dialog, caption, directory, mask, fileName, allowPreview) &&
               !fileName.isEmpty();
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
