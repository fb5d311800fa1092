// The frame both file selectors share: the location bar, the file list beside or above a preview
// with a movable split, the bar with the file name, the filter and the buttons, and the handlers
// of the list, the buttons, the detail header, the preview switch and the drive-wide search.
// SPDX-License-Identifier: MIT
#pragma once

#include "selectors/SelectorControls.h"
#include "selectors/SelectorFrame.h"
#include "selectors/SelectorLayout.h"
#include "selectors/SelectorNavigation.h"
#include "selectors/SelectorStore.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class TIniFile;
class TSplitterDrag;

class TSelectorDialog : public QDialog {
    Q_OBJECT
public:
    enum TSelectorKind { skFile, skImage };

    TSelectorDialog(TSelectorKind kind, QWidget* parent = nullptr);
    ~TSelectorDialog() override;

    // The opening both selectors share: the mask, the settings, the layout and the first
    // listing. An empty mask lists "*.*", an empty folder the process's current one.
    void Prepare(const QString& caption, const QString& directory, const QString& mask,
                 const QString& fileName, bool allowPreview);
    // The opening and closing both selectors share: prepares the dialog, shows it modally,
    // replaces fileName by the chosen name on OK, and in every case gives back the last folder
    // and mask and saves the settings. True when the user confirmed.
    bool RunSelector(const QString& caption, QString& directory, QString& mask, QString& fileName,
                     bool allowPreview);

    // True: list and preview side by side; false: stacked. Kept while the preview is closed.
    bool SplitVertical() const { return Layout.SplitVertical(); }

    // The window's close button cancels, whatever has the focus.
    void reject() override;

protected:
    TFileList* FileList() const { return Ui.FileList; }
    QLineEdit* FName() const { return Ui.FName; }
    TPanel* ViewerPanel() const { return Ui.ViewerPanel; }
    // The button at the end of the detail header that flips the list's order.
    TKelSpeedButton* InvertControl() const { return Ui.InvertControl; }

    // The viewer panel's preview, filled in by the two selectors: brought up to date with the
    // file at path, and emptied.
    virtual void UpdatePreview(const QString& path);
    virtual void ClearPreview();
    // Section "File Viewer" of the file selector, read between the split and the list's look.
    virtual void LoadViewerSettings(const TIniFile& file);
    // A name may be confirmed empty (the file selector without NameRequired).
    virtual bool NameOptional() const;
    // After a drive, the root, the parent or a folder was opened from the list.
    virtual void DirectoryOpened();
    // Flips the list's order: the invert button's click.
    void FlipListOrder();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FileListChange();
    void FileListDblClick();
    void OkButtonClick();
    void CancelButtonClick();
    void HelpButtonClick();
    void ShowDetailClick();
    void HeaderSized();
    void PreviewClick();
    void SearchAllClick();
    void FileListSearchBegin();
    void FileListSearchEnd();
    void FileListAddFile(TSearchRec& rec, const QString& path, bool& ok, std::int16_t& error);

    TSelectorControls Ui;
    TSelectorFrame Frame;
    TSelectorLayout Layout;
    TSelectorNavigation Navigation;
    TSelectorStore Store;
    TSplitterDrag* Drag = nullptr;
    bool Closing = false;
};
