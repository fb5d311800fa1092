// The image selector, which picks a picture and can show it, and SelectImage.
#pragma once

#include "selectors/SelectorShell.h"

class TImageSelectorDialog : public TSelectorDialog {
    Q_OBJECT
public:
    explicit TImageSelectorDialog(QWidget* parent = nullptr);

    TKelSpeedButton* const InvertButton;

    void InvertButtonClick();
};

// Opens the image selector, as SelectFile does; true when the user confirmed a name.
bool SelectImage(const QString& caption, QString& directory, QString& mask, QString& fileName,
                 bool allowPreview);
