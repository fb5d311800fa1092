// The file list control: one folder's drives, root and parent entries, folders and files, or the
// files of a whole tree, with icons and detail columns; and the drive information routines.
#pragma once

#include "components/FileEntry.h"
#include "platform/DirWalker.h"
#include "platform/EnumSet.h"
#include "platform/Graphics.h"
#include "platform/MountTable.h"
#include "platform/widgets/Header.h"

#include <QCursor>
#include <QImage>
#include <QListView>
#include <QPointer>

#include <array>
#include <cstdint>
#include <vector>

class TFileListModel;
class TListing;

enum TFileDetailItems : std::uint8_t { fdName, fdSize, fdDate, fdTime, fdAttr };
enum TListDetailItems : std::uint8_t {
    ldDrives,
    ldSystemDirectories,
    ldDirectories,
    ldFiles,
    ldNewFile
};
enum TTextCase : std::uint8_t { tcLowerCase, tcUpperCase };
enum TSearchModeTypes : std::uint8_t { smNormal, smSubDirectories };

using TFileDetails = TEnumSet<TFileDetailItems>;
using TListDetails = TEnumSet<TListDetailItems>;

// The owner-draw state DrawItem is given.
inline constexpr std::uint8_t odSelected = 0x01;
inline constexpr std::uint8_t odFocused = 0x10;

// The drive routines, with a mount point where the original platform had a drive letter.
// Texts follow textCase: as they are on the system with tcUpperCase, in lower case otherwise.
std::uint8_t GetDriveKind(const QString& mountPoint);
bool IsCDROMDrive(const QString& mountPoint);
bool IsRAMDrive(const QString& mountPoint);
QString GetVolumeLabel(const QString& mountPoint);
// ":" or ": [LABEL]".
QString DriveLabelText(const QString& mountPoint, TTextCase textCase);
// ": " and the network name of a network mount, else DriveLabelText.
QString DriveNetText(const QString& mountPoint, TTextCase textCase);
// The mount points of the drives, in mount-table order.
QStringList DriveMountPoints();

class TFileList : public QListView {
    Q_OBJECT
public:
    explicit TFileList(QWidget* parent = nullptr);
    ~TFileList() override;

    // Assigning it lists that folder (relative names are taken from the listed folder); a
    // disabled list only stores it, and an empty text lists nothing.
    QString Directory() const { return FDirectory; }
    void SetDirectory(const QString& directory);
    // Masks separated by blanks or commas; a change rescans.
    QString FileMask() const { return FFileMask; }
    void SetFileMask(const QString& mask);
    TFileListOrder ListOrder() const { return FListOrder; }
    void SetListOrder(TFileListOrder order);
    // Re-keys and reorders the entries without reading the disk.
    TFileListSortTypes SortBy() const { return FSortBy; }
    void SetSortBy(TFileListSortTypes sortBy);
    bool ShowSystemFiles() const { return FShowSystemFiles; }
    void SetShowSystemFiles(bool show);
    TTextCase TextCase() const { return FTextCase; }
    void SetTextCase(TTextCase textCase);
    TFileDetails FileDetails() const { return FFileDetails; }
    void SetFileDetails(TFileDetails details);
    TListDetails ListDetails() const { return FListDetails; }
    void SetListDetails(TListDetails details);
    TSearchModeTypes SearchMode() const { return FSearchMode; }
    void SetSearchMode(TSearchModeTypes mode);

    // Folder and file entries of the last listing and the sum of their sizes.
    qint64 ListCount() const { return FListCount; }
    qint64 ListSize() const { return FListSize; }
    // 0, a DOS error code of the change of folder, the negated code of a failed read, or the
    // Error an OnAddFile handler set.
    std::int16_t LastError() const { return FLastError; }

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
    friend class TListing;

    const TFileEntry& Entry(int index) const;
    bool Listable() const;
    // dir as a clean full name, relative names taken from Directory; empty when it has none.
    QString Resolved(const QString& dir) const;
    // Lists newDir without raising OnChange; false when the folder could not be opened.
    bool List(const QString& newDir);
    // Takes a listing's entries sorted; the top and current entries stay when the folder is the
    // same, and the folder that was left becomes current when the list went up the tree.
    void Show(std::vector<TFileEntry> entries, const QString& previous, int top, int current);
    void Scan(TListing& listing);
    void SelectionChanged();
    void CurrentChanged();
    void MakeCurrent(int index);

    TFileListModel* FModel = nullptr;
    QString FDirectory;
    QString FFileMask = QStringLiteral("*.*");
    TFileListOrder FListOrder = flNormal;
    TFileListSortTypes FSortBy = sbName;
    TFileDetails FFileDetails{fdName};
    TListDetails FListDetails{ldDrives, ldSystemDirectories, ldDirectories, ldFiles};
    bool FDrawing = true;
    bool FShowSystemFiles = false;
    TTextCase FTextCase = tcUpperCase;
    std::array<std::int16_t, 5> FColumnWidths{150, 75, 70, 90, 45};
    TSearchModeTypes FSearchMode = smNormal;
    std::array<QImage, IconCount> FIcons;
    TExtStringList FExtensionGroups;
    std::int16_t FLastError = 0;
    qint64 FListCount = 0;
    qint64 FListSize = 0;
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
    // Counts listings, so a handler that starts another one is noticed.
    quint64 FGeneration = 0;
    bool FNotify = true;
    // The current entry the last OnChange of a selection or current change saw.
    int FNotifiedRow = -1;
};
