// The file selector, which picks any file and can show its text, and SelectFile.
// SPDX-License-Identifier: MIT
#pragma once

#include "selectors/SelectorShell.h"

class TOvcFileViewer;

class TFileSelectorDialog : public TSelectorDialog {
    Q_OBJECT
public:
    explicit TFileSelectorDialog(QWidget* parent = nullptr);

    // The caller needs a file name; without it the list offers the new-file entry.
    bool NameRequired() const { return FNameRequired; }
    void SetNameRequired(bool required);

protected:
    void UpdatePreview(const QString& path) override;
    void ClearPreview() override;
    // Applies section "File Viewer" to the viewer: a font name only when it is a fixed-pitch
    // family, and the margin and a selection in the colours of the text.
    void LoadViewerSettings(const TIniFile& file) override;
    bool NameOptional() const override;
    // A typed name stays the name chosen, now in the folder opened.
    void DirectoryOpened() override;

private:
    void InvertClick();

    TKelSpeedButton* const Invert;
    // The text preview, filling the viewer panel.
    TOvcFileViewer* FileViewer;
    bool FNameRequired = true;
};

// Opens the file selector. directory and mask are the first listed and come back as the last
// ones in force, also after Cancel; fileName is shown and, only when the user confirms, replaced
// by the chosen name. True when the user confirmed and a name was given or none is required.
bool SelectFile(const QString& caption, QString& directory, QString& mask, QString& fileName,
                bool allowPreview, bool nameRequired);
