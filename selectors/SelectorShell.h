// The frame both file selectors share: the location bar, the file list beside or above a preview
// with a movable split, the bar with the file name, the filter and the buttons, the settings of
// the file browser, and the handlers of the location and filter boxes, the list, the detail
// header, the split and the drive-wide search.
// SPDX-License-Identifier: MIT
#pragma once

// First, as FILELIST.h holds a QPointer to the header, which needs the full class.
#include "widgets/Header.h"

#include "controls/FILELIST.h"
#include "widgets/Panel.h"

#include <QComboBox>
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TIniFile;
class TKelSpeedButton;

// A location or filter combo box drawn by its owner: each entry shows its caption.
class TSelectorCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TSelectorCombo(QWidget* parent = nullptr);
    void showPopup() override;

Q_SIGNALS:
    void PopupShown();
};

class TSelectorDialog : public QDialog {
    Q_OBJECT
public:
    enum TSelectorKind { skFile, skImage };

    TSelectorDialog(TSelectorKind kind, QWidget* parent = nullptr);
    ~TSelectorDialog() override;

    TPanel* Panel1;
    QLabel* Label2;
    TSelectorCombo* LocationList;
    QLineEdit* LocationBox;
    TPanel* SplitBtnPanel;
    TKelSpeedButton* SplitVButton;
    TKelSpeedButton* SplitHButton;
    TPanel* Panel2;
    QLabel* Label1;
    QLineEdit* FName;
    QLabel* FilterLabel;
    TSelectorCombo* FilterList;
    QLineEdit* FilterBox;
    QCheckBox* ShowDetail;
    QCheckBox* SearchAll;
    QCheckBox* Preview;
    TPanel* Panel5;
    QPushButton* OkButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
    TPanel* MainPanel;
    TPanel* FileListPanel;
    TPanel* Panel3;
    TPanel* Panel4;
    TPanel* HeaderPanel;
    THeader* Header;
    TPanel* InvertPanel;
    TFileList* FileList;
    TPanel* SplitterPanel;
    // Holds the preview of the image or file selector.
    TPanel* ViewerPanel;

    // The line that shows where a dragged split will go; it exists only during the drag.
    QWidget* DragLine = nullptr;
    bool Dragging = false;
    QPoint DragFrom, DragTo;
    // True: list and preview side by side; false: stacked.
    bool SplitVertical = true;
    std::int16_t SavedSplitPos = 0;
    // The keyboard flags of the two combo boxes: 1 after a key while closed, 0 otherwise.
    int LocationListTag = 0;
    int FilterListTag = 0;

    // Opening steps 2 to 8 of both selectors: the mask, the settings, the layout and the first
    // listing. An empty mask lists "*.*", an empty folder the process's current one.
    void Prepare(const QString& caption, const QString& directory, const QString& mask,
                 const QString& fileName, bool allowPreview);
    void LoadSettings();
    void SaveSettings();

    void LocationListChange();
    void LocationListEnter();
    void LocationListKeyDown();
    void LocationBoxExit();
    // Lists a location typed as the location box takes it; false, after telling the user, when
    // its folder cannot be opened.
    bool GoToTypedLocation(const QString& text);
    // A folder typed as the file name is opened and one with a wildcard sets the mask, as in the
    // location box; false for any other name, which OK returns.
    bool OpenTypedName();
    void FilterListChange();
    void FilterListEnter();
    void FilterListKeyDown();
    void FilterBoxExit();
    void FileListChange();
    void FileListDblClick();
    void OkButtonClick();
    void CancelButtonClick();
    void HelpButtonClick();
    void ShowDetailClick();
    void HeaderSized();
    void SplitVButtonClick();
    void PreviewClick();
    void FormResize();
    void SearchAllClick();
    void FileListSearchBegin();
    void FileListSearchEnd();
    void FileListAddFile(TSearchRec& rec, const QString& path, bool& ok, std::int16_t& error);

    void SplitterPanelMouseDown(QPoint pos);
    void SplitterPanelMouseMove(QPoint pos);
    void SplitterPanelMouseUp(QPoint pos);
    // Ends a drag without moving the split, as when the mouse grab is lost.
    void CancelDrag();

    // The window's close button cancels, whatever has the focus.
    void reject() override;

protected:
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

    TKelSpeedButton* InvertControl;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ToStacked();
    void ToSideBySide();
    void SetSplitAlign(TAlign align, QSize listPane, QSize splitter);
    void AdjustToFrame();
    // The opening's rule for "SplitPos": the list pane takes it, up to the client area less the
    // splitter.
    void ApplySplitPos(int position);
    int ListPaneSize() const;
    void SetListPaneSize(int size);
    QRect DragLineAt(QPoint pos) const;
    QPoint ClampedToMainPanel(QPoint pos) const;
    void OpenFromList(const QString& name);
    void InvalidLocation(const QString& location);
    QRect FrameRect() const;
    void SetFrameRect(const QRect& frame);

    bool Closing = false;
    // The frame asked for by the settings, and whether the window's real frame has been seen.
    QRect WantedFrame;
    bool FrameAdjusted = false;
    // The "SplitPos" read at the opening, applied again while the frame is fitted: that resize is
    // still the opening, not a later one that halves the list pane.
    int OpeningSplitPos = 0;
    bool FittingFrame = false;
};

// The opening and closing both selectors share: prepares the dialog, shows it modally, replaces
// fileName by the chosen name on OK, and in every case gives back the last folder and mask and
// saves the settings. True when the user confirmed.
bool RunSelector(TSelectorDialog& dialog, const QString& caption, QString& directory, QString& mask,
                 QString& fileName, bool allowPreview);
