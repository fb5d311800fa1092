// The file list control: the view and face over the folder model, showing one folder's drives, root
// and parent entries, folders and files, or the files of a whole tree, with icons and detail columns.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FolderModel.h"
#include "platform/Graphics.h"
#include "widgets/Header.h"

#include <QCursor>
#include <QImage>
#include <QListView>
#include <QPointer>

#include <array>
#include <cstdint>

enum TFileDetailItems : std::uint8_t { fdName, fdSize, fdDate, fdTime, fdAttr };

using TFileDetails = TEnumSet<TFileDetailItems>;

// The owner-draw state DrawItem is given.
inline constexpr std::uint8_t odSelected = 0x01;
inline constexpr std::uint8_t odFocused = 0x10;

class TFileList : public QListView {
    Q_OBJECT
public:
    explicit TFileList(QWidget* parent = nullptr);
    ~TFileList() override;

    // Assigning it lists that folder (relative names are taken from the listed folder); a
    // disabled list only stores it, and an empty text lists nothing.
    QString Directory() const { return FModel->Directory(); }
    void SetDirectory(const QString& directory);
    // Masks separated by blanks or commas; a change rescans.
    QString FileMask() const { return FModel->FileMask(); }
    void SetFileMask(const QString& mask);
    TFileListOrder ListOrder() const { return FModel->ListOrder(); }
    void SetListOrder(TFileListOrder order);
    // Re-keys and reorders the entries without reading the disk.
    TFileListSortTypes SortBy() const { return FModel->SortBy(); }
    void SetSortBy(TFileListSortTypes sortBy);
    bool ShowSystemFiles() const { return FModel->ShowSystemFiles(); }
    void SetShowSystemFiles(bool show);
    TTextCase TextCase() const { return FModel->TextCase(); }
    void SetTextCase(TTextCase textCase);
    TFileDetails FileDetails() const { return FFileDetails; }
    void SetFileDetails(TFileDetails details);
    TListDetails ListDetails() const { return FModel->ListDetails(); }
    void SetListDetails(TListDetails details);
    TSearchModeTypes SearchMode() const { return FModel->SearchMode(); }
    void SetSearchMode(TSearchModeTypes mode);

    // Folder and file entries of the last listing and the sum of their sizes.
    qint64 ListCount() const { return FModel->ListCount(); }
    qint64 ListSize() const { return FModel->ListSize(); }
    // 0, a DOS error code of the change of folder, the negated code of a failed read, or the
    // Error an OnAddFile handler set.
    std::int16_t LastError() const { return FModel->LastError(); }

    // What lists and holds the entries.
    TFolderModel* Model() const { return FModel; }
    // The progress a tree search reports to and obeys; a search's OnSearchBegin may hand it over.
    void SetProgress(TProgress* progress) { FModel->SetProgress(progress); }

    QCursor BusyCursor() const { return FBusyCursor; }
    void SetBusyCursor(const QCursor& cursor) { FBusyCursor = cursor; }
    // Not owned; it follows the horizontal scrolling.
    THeader* Header() const { return FHeader; }
    void SetHeader(THeader* header);
    TColor HighlightFG() const { return FHighlightFG; }
    void SetHighlightFG(TColor color) { FHighlightFG = color; }
    TColor HighlightBG() const { return FHighlightBG; }
    void SetHighlightBG(TColor color) { FHighlightBG = color; }
    // The background below the entries.
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    // The font of the entries; the item height follows it.
    TFont Font() const { return FFont; }
    void SetFont(const TFont& font);

    // Negative widths become 0 and the name column is at least 30; the extent follows.
    std::int16_t ColumnWidth(TFileDetailItems column) const { return FColumnWidths[column]; }
    void SetColumnWidth(TFileDetailItems column, int width);

    // The list box.
    int Count() const;
    int ItemIndex() const;
    void SetItemIndex(int index);
    int TopIndex() const;
    void SetTopIndex(int index);
    int ItemHeight() const { return FItemHeight; }
    // MultiSelect toggles entries one by one; with ExtendedSelect too, Shift and Ctrl extend.
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool multiSelect);
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool extendedSelect);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    // The horizontal scroll extent in pixels.
    int Extent() const { return FExtent; }

    std::uint8_t ItemKind(int index) const;
    // The real name: the shown text of a drive, "/" for the root entry, ".." for the parent.
    QString ItemName(int index) const;
    // Folders and files: the full name; drives and the root entry: the folder they open.
    QString ItemPath(int index) const;
    std::uint8_t ItemIcon(int index) const;
    std::uint8_t ItemAttr(int index) const;
    std::uint32_t ItemTime(int index) const;
    qint64 ItemSize(int index) const;
    // The name as shown, in the case of TextCase.
    QString ShownName(int index) const;
    QString EncodeEntry(std::uint8_t kind, const QString& name, std::uint8_t icon,
                        std::uint8_t attr, std::uint32_t time, qint64 size) const;

    // Sets mask and folder together and lists them; when the folder cannot be opened both are
    // put back and listed again. Returns the code of the listing, 0 for success.
    std::int16_t SetLocation(const QString& mask, const QString& dir);
    // List Directory again, or another folder: the place in the list stays when the folder is
    // the same, and on the way up the folder that was left becomes the current entry.
    void Rescan();
    void ListDirectory(const QString& newDir);

    // Raises OnChange.
    virtual void Change();

    // What a screen reader says of an entry: its name and kind ("folder", "file", "drive"...),
    // and as its description the detail columns shown, each after its caption.
    QString AccessibleName(int index) const;
    QString AccessibleDescription(int index) const;

    // Part of the drawing open to tests: one entry on a canvas, icons by number (1 to 28).
    virtual void DrawItem(TCanvas& canvas, int index, const QRect& rect, std::uint8_t state);
    const QImage& Icon(int number) const;
    void UpdateItemHeight();
    void UpdateExtent();
    void SyncHeader();

Q_SIGNALS:
    // At the end of every listing, and when the current entry or the selection changes.
    void OnChange();
    // Around the reading of folders and files of every listing; OnSearchEnd also after a failure.
    void OnSearchBegin();
    void OnSearchEnd();
    // For every file before it is added (path: the folder read), and in a tree search for every
    // subfolder before it is entered (path: its full name). ok arrives true: false skips the
    // file or the subtree. error arrives 0: any other value stops the listing and becomes
    // LastError.
    void OnAddFile(TSearchRec& rec, const QString& path, bool& ok, std::int16_t& error);
    // A double click on an entry, or Enter.
    void OnDblClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Qt's multi-letter search is replaced by the first-letter search.
    void keyboardSearch(const QString& search) override;

private:
    friend class TFileListDelegate;

    const TFileEntry& Entry(int index) const;
    bool Listable() const;
    // Lists newDir without raising OnChange; false when the folder could not be opened.
    bool List(const QString& newDir);
    // After a listing: the top and current entries stay when the folder is the same, and the
    // folder that was left becomes current when the list went up the tree.
    void Show(const QString& previous, int top, int current);
    void SelectionChanged();
    void CurrentChanged();
    void MakeCurrent(int index);

    TFolderModel* FModel = nullptr;
    TFileDetails FFileDetails{fdName};
    bool FDrawing = true;
    std::array<std::int16_t, 5> FColumnWidths{150, 75, 70, 90, 45};
    std::array<QImage, IconCount> FIcons;
    QCursor FBusyCursor{Qt::WaitCursor};
    QPointer<THeader> FHeader;
    int FExtent = 0;
    TColor FHighlightFG = clHighlightText;
    TColor FHighlightBG = clHighlight;
    TColor FColor = clWindow;
    TFont FFont;
    int FItemHeight = 16;
    bool FMultiSelect = false;
    bool FExtendedSelect = false;
    // The model's AddFile passed on as OnAddFile during a listing.
    QMetaObject::Connection FAddFileLink;
    bool FNotify = true;
    // The current entry the last OnChange of a selection or current change saw.
    int FNotifiedRow = -1;
};
