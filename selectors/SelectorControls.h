// The controls of the selectors' frame, as the dialog builds them and its helpers use them.
// SPDX-License-Identifier: MIT
#pragma once

#include "controls/FILELIST.h"
#include "settings/SelectorSettings.h"
#include "widgets/Header.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKelSpeedButton;
class TPanel;
class TSelectorCombo;

// Owned by the dialog through the widget tree; each carries its name as its objectName.
struct TSelectorControls {
    TPanel* Panel1 = nullptr;
    QLabel* Label2 = nullptr;
    TSelectorCombo* LocationList = nullptr;
    QLineEdit* LocationBox = nullptr;
    TPanel* SplitBtnPanel = nullptr;
    TKelSpeedButton* SplitVButton = nullptr;
    TKelSpeedButton* SplitHButton = nullptr;
    TPanel* Panel2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* FName = nullptr;
    QLabel* FilterLabel = nullptr;
    TSelectorCombo* FilterList = nullptr;
    QLineEdit* FilterBox = nullptr;
    QCheckBox* ShowDetail = nullptr;
    QCheckBox* SearchAll = nullptr;
    QCheckBox* Preview = nullptr;
    TPanel* Panel5 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;
    TPanel* MainPanel = nullptr;
    TPanel* FileListPanel = nullptr;
    TPanel* Panel3 = nullptr;
    TPanel* Panel4 = nullptr;
    TPanel* HeaderPanel = nullptr;
    THeader* Header = nullptr;
    TPanel* InvertPanel = nullptr;
    TKelSpeedButton* InvertControl = nullptr;
    TFileList* FileList = nullptr;
    TPanel* SplitterPanel = nullptr;
    // Holds the preview of the image or file selector.
    TPanel* ViewerPanel = nullptr;
};

// The list's detail columns in the header's order.
inline constexpr std::array<TFileDetailItems, DetailColumns> DetailItems{fdName, fdSize, fdDate,
                                                                         fdTime, fdAttr};
