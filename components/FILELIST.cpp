// The file list control and the drive information routines.
#include "components/FILELIST.h"

#include "platform/Attributes.h"
#include "platform/Cursors.h"
#include "platform/ExceptionReporter.h"
#include "platform/FileMask.h"
#include "platform/FileNames.h"
#include "platform/ListItems.h"
#include "platform/Resources.h"
#include "platform/widgets/SpeedButton.h"

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cerrno>
#include <exception>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Fills, sorts and draws a list of files, folders and drives, and tells its owner of changes by
// signals. A navigation call, or a setter that affects the content, reaches TFileList::List, which
// checks the folder, gathers entries in a TListing through Scan, and passes them to Show to be
// sorted and put into the model in one step. Painting runs from the delegate back into
// TFileList::DrawItem. FNotify is off while code moves the selection, so the selection handlers
// stay silent. FGeneration lets a listing notice that a signal handler has started a newer one.
class TFileListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(Entries.size());
    }
    // Returns nothing because the delegate passes only the row to the list, which reads the entry
    // itself.
    QVariant data(const QModelIndex&, int) const override { return {}; }

    // The reset drops the view's current row and selection, so Show has to restore the place
    // afterwards.
    void Replace(std::vector<TFileEntry> entries) {
        beginResetModel();
        Entries = std::move(entries);
        endResetModel();
    }
    // Puts the same entries into a new order; the current entry and the selection move with them.
    void Reorder(TFileListSortTypes sortBy, TFileListOrder order) {
        // Must be emitted before the entries move: the view and its selection model then hold
        // persistent indexes that can be translated below.
        Q_EMIT layoutAboutToBeChanged();
        // rows[i] is the old row that goes to new row i, and newRow is the inverse. With rows {2,
        // 0, 1}, newRow becomes {1, 2, 0}: the entry from row 0 is now in row 1.
        const std::vector<int> rows = SortedOrder(Entries, sortBy, order);
        std::vector<TFileEntry> sorted;
        sorted.reserve(Entries.size());
        std::vector<int> newRow(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            newRow[std::size_t(rows[i])] = int(i);
            sorted.push_back(std::move(Entries[std::size_t(rows[i])]));
        }
        Entries = std::move(sorted);
        // Read only after layoutAboutToBeChanged, so that indexes saved by its listeners are
        // translated too.
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& index : from)
            to += this->index(newRow[std::size_t(index.row())]);
        changePersistentIndexList(from, to);
        Q_EMIT layoutChanged();
    }

    std::vector<TFileEntry> Entries;
};

class TFileListDelegate : public QAbstractItemDelegate {
public:
    explicit TFileListDelegate(TFileList* list)
        : QAbstractItemDelegate(list)
        , List(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // SelectionChanged turns FDrawing off while it deselects rows, and asks for a repaint of
        // the viewport afterwards.
        if (!List->FDrawing)
            return;
        TCanvas canvas(*painter);
        canvas.Font = List->FFont;
        canvas.Brush.Color = List->FColor;
        const std::uint8_t state = (option.state & QStyle::State_Selected ? odSelected : 0) |
                                   (option.state & QStyle::State_HasFocus ? odFocused : 0);
        // DrawItem may change canvas.Font.Color for a highlighted entry; the focus rectangle takes
        // its colour from there, so it has to come second.
        List->DrawItem(canvas, index.row(), option.rect, state);
        // Whenever the list has the focus, in the colour of the entry's text.
        if (List->hasFocus() && index == List->currentIndex()) {
            canvas.Pen.Color = canvas.Font.Color;
            canvas.DrawFocusRect(option.rect);
        }
    }

    // The width drives horizontal scrolling. Because the view is set to uniform item sizes,
    // UpdateExtent and UpdateItemHeight must schedule a new layout whenever either number changes.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(List->FExtent, List->FItemHeight);
    }

private:
    TFileList* List;
};

namespace {

// The folder last listed on each file system, as DOS remembered a current directory per drive.
QHash<QString, QString>& LastListed() {
    // One table for all lists in the process, keyed by mount point and kept until the program
    // ends.
    static QHash<QString, QString> folders;
    return folders;
}

QString CaseOf(const QString& text, TTextCase textCase) {
    return textCase == tcLowerCase ? text.toLower() : text;
}

// An entry's name as shown: "NEW" is the list's own word and keeps its case.
QString ShownText(const TFileEntry& entry, TTextCase textCase) {
    return entry.Kind == ekNewFile ? entry.Name : CaseOf(entry.Name, textCase);
}

// A folder that can be changed to, as chdir would allow it: 0 or a DOS code.
int CheckFolder(const QString& path) {
    const QByteArray name = FileNameToBytes(path);
    struct stat st {};
    // stat follows symbolic links, so a link to a folder passes as a folder.
    if (stat(name.constData(), &st) != 0)
        return DosErrorFromErrno(errno, true);
    if (!S_ISDIR(st.st_mode))
        return DosErrorFromErrno(ENOTDIR, true);
    // Tests the right to enter, not to read. A folder that may be entered but not read passes here
    // and fails later, in Scan.
    if (access(name.constData(), X_OK) != 0)
        return DosErrorFromErrno(errno, true);
    return 0;
}

// The name of the folder below dir on the way to previous, when previous lies under dir.
QString FolderLeft(const QString& previous, const QString& dir) {
    // The closing slash keeps "/home/ab" from counting as below "/home/a". For previous "/a/b/c"
    // and dir "/a" the result is "b".
    const QString prefix = dir.endsWith(u'/') ? dir : dir + u'/';
    if (!previous.startsWith(prefix) || previous.size() == prefix.size())
        return {};
    return previous.mid(prefix.size()).section(u'/', 0, 0);
}

// The width of the widest shown name. Shaping a name costs microseconds, too much for every name
// of a large folder, so each is first estimated from the advances of its characters and only the
// widest estimates are measured; kerning, which the estimate leaves out, moves a name by a pixel
// or two, and the 20 pixels beside the widest name take that up.
int WidestName(const std::vector<TFileEntry>& entries, TTextCase textCase,
               const QFontMetrics& metrics) {
    constexpr std::size_t Measured = 64;
    std::array<int, 256> advances;
    advances.fill(-1);
    std::vector<std::pair<int, std::size_t>> estimates;
    estimates.reserve(entries.size());
    int widest = 0;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const QString name = ShownText(entries[row], textCase);
        int estimate = 0;
        bool latin = true;
        for (const QChar c : name) {
            // The advance table covers character codes 0 to 255. A name with any other character
            // is not estimated but measured whole at once.
            if (c.unicode() >= advances.size()) {
                latin = false;
                break;
            }
            // -1 marks a character not measured yet, so its advance is asked for once per call,
            // however many names contain it.
            int& advance = advances[c.unicode()];
            if (advance < 0)
                advance = metrics.horizontalAdvance(c);
            estimate += advance;
        }
        if (latin)
            estimates.emplace_back(estimate, row);
        else
            widest = std::max(widest, metrics.horizontalAdvance(name));
    }
    // The smaller of the two counts keeps the end of the sorted part inside the vector when there
    // are fewer than 64 estimates.
    const auto end = estimates.begin() + std::ptrdiff_t(std::min(Measured, estimates.size()));
    std::partial_sort(estimates.begin(), end, estimates.end(), std::greater<>());
    for (auto it = estimates.begin(); it != end; ++it)
        widest =
            std::max(widest, metrics.horizontalAdvance(ShownText(entries[it->second], textCase)));
    return widest;
}

bool FolderOpens(const QByteArray& path) {
    // O_DIRECTORY makes the call fail for anything but a folder. Opening for reading also tests
    // the read permission, which CheckFolder does not.
    const int fd = open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

QStringList MaskList(const QString& masks) {
    QStringList list;
    // k is an int because a byte counter would wrap from 255 to 0 and the loop condition would
    // stay true. The first missing or empty item ends the list, even if more text follows it.
    for (int k = 1; k <= 255; ++k) {
        const QString mask = GetListItem(masks, std::uint8_t(k), QString());
        if (mask.isEmpty())
            break;
        list += mask;
    }
    return list;
}

} // namespace

std::uint8_t GetDriveKind(const QString& mountPoint) {
    return DriveAt(mountPoint).Kind;
}

bool IsCDROMDrive(const QString& mountPoint) {
    return GetDriveKind(mountPoint) == dkCDROM;
}

bool IsRAMDrive(const QString& mountPoint) {
    return GetDriveKind(mountPoint) == dkRAMDisk;
}

QString GetVolumeLabel(const QString& mountPoint) {
    return DriveAt(mountPoint).Label;
}

namespace {

// A label "Data" gives ": [Data]", or ": [data]" in lower case; a drive without a label gets just
// the colon.
QString LabelText(const TDrive& drive, TTextCase textCase) {
    if (drive.Label.isEmpty())
        return QStringLiteral(":");
    return QStringLiteral(": [") + CaseOf(drive.Label, textCase) + u']';
}

// The network name wins over the volume label, which is used only when there is no such name.
QString NetText(const TDrive& drive, TTextCase textCase) {
    if (drive.NetName.isEmpty())
        return LabelText(drive, textCase);
    return QStringLiteral(": ") + CaseOf(drive.NetName, textCase);
}

// The text after a drive's mount point, and its icon, by its kind.
std::pair<QString, std::uint8_t> DriveSuffix(const TDrive& drive, TTextCase textCase) {
    switch (drive.Kind) {
    case dkRemovable:
        return {QStringLiteral(":"), 1};
    case dkFixed:
        return {NetText(drive, textCase), 2};
    case dkNetwork:
        return {NetText(drive, textCase), 3};
    case dkCDROM:
        return {QStringLiteral(":"), 4};
    case dkRAMDisk:
        return {LabelText(drive, textCase), 5};
    case dkNone:
        break;
    }
    return {QString(), 0};
}

} // namespace

QString DriveLabelText(const QString& mountPoint, TTextCase textCase) {
    return LabelText(DriveAt(mountPoint), textCase);
}

QString DriveNetText(const QString& mountPoint, TTextCase textCase) {
    return NetText(DriveAt(mountPoint), textCase);
}

QStringList DriveMountPoints() {
    QStringList points;
    for (const TDrive& drive : ReadDrives(ReadMountTable()))
        points += drive.MountPoint;
    return points;
}

// One listing: gathers the entries, then the list takes them sorted at once.
class TListing : public TWalkVisitor {
public:
    // List raises FGeneration before it creates this object, so the number stored here is that of
    // this very listing.
    explicit TListing(TFileList& list)
        : List(list)
        , AddFileConnected(list.isSignalConnected(QMetaMethod::fromSignal(&TFileList::OnAddFile)))
        , Generation(list.FGeneration) {
        for (const QString& mask : MaskList(list.FileMask()))
            Masks.emplace_back(mask);
        // With no masks at all this stays false and MatchesAny fails too, so an empty mask list
        // shows no files.
        Everything = std::any_of(Masks.begin(), Masks.end(),
                                 [](const TFileMask& mask) { return mask.MatchesEverything(); });
    }

    void Add(std::uint8_t kind, const QString& name, std::uint8_t icon, std::uint8_t attr = 0,
             std::uint32_t time = 0, qint64 size = 0, const QString& target = QString()) {
        Entries.push_back({kind, icon, attr, time, size, name, target});
    }

    // One rule for files, folders and the subfolders of a tree walk: a skipped subfolder takes
    // everything below it out of the listing.
    bool Hidden(const TSearchRec& rec) const {
        return !List.ShowSystemFiles() && (rec.Attr & (faHidden | faSystem));
    }

    // Masks are not applied here; they select files only.
    void Folders(const std::vector<TSearchRec>& recs) {
        for (const TSearchRec& rec : recs)
            if ((rec.Attr & faDirectory) && !Hidden(rec))
                Add(ekDirectory, FileNameFromBytes(rec.Name), 8, rec.Attr, rec.Time, rec.Size);
    }

    // The files pass of one folder; false once the listing is to stop.
    bool Files(const QString& path, const std::vector<TSearchRec>& recs) {
        for (const TSearchRec& rec : recs) {
            if ((rec.Attr & (faDirectory | faVolumeID)) || Hidden(rec))
                continue;
            const QString name = FileNameFromBytes(rec.Name);
            if (!MatchesAny(name))
                continue;
            bool ok = true;
            if (AddFileConnected) {
                // The handler gets a copy, so whatever it does to the record leaves the entry
                // built below unchanged. It can refuse the file through ok or end the listing
                // through Code.
                TSearchRec copy = rec;
                Q_EMIT List.OnAddFile(copy, path, ok, Code);
            }
            // Tested right after the signal, since the handler may have started another listing;
            // this one's entries will then be dropped by List.
            if (Superseded())
                return false;
            if (ok) {
                // In a tree walk the entry's name is its full path, which is why ItemPath returns
                // such names as they are.
                const QString shown = Tree ? JoinPath(path, name) : name;
                Add(ekFile, shown, IconOf(name), rec.Attr, rec.Time, rec.Size);
            }
            // Comes after the entry is added: a handler that sets Code but leaves ok true still
            // gets this file listed.
            if (Code != 0)
                return false;
        }
        return true;
    }

    // Files that the masks or the hidden rule leave out are not even looked at.
    TNameFilter KeepFilter() const override {
        // The returned function holds a pointer to this listing and must not outlive it. The
        // leading dot is tested on the raw bytes, before the costlier name conversion and mask
        // matching.
        return [this](const char* name) {
            if (!WantFiles || (name[0] == '.' && !List.ShowSystemFiles()))
                return false;
            return Everything || MatchesAny(FileNameFromBytes(QByteArray(name)));
        };
    }

    bool FolderRead(const QByteArray& path, const std::vector<TSearchRec>& recs) override {
        return Files(FileNameFromBytes(path), recs);
    }

    TWalkAnswer Subfolder(const QByteArray& path, const TSearchRec& rec) override {
        if (Hidden(rec))
            return waSkip;
        bool ok = true;
        if (AddFileConnected) {
            TSearchRec copy = rec;
            Q_EMIT List.OnAddFile(copy, FileNameFromBytes(path), ok, Code);
        }
        // A code or a newer listing ends the whole walk, while a refusal through ok passes over
        // this subfolder alone.
        if (Code != 0 || Superseded())
            return waStop;
        return ok ? waEnter : waSkip;
    }

    TFileList& List;
    std::vector<TFileEntry> Entries;
    std::vector<TFileMask> Masks;
    // 0 while all goes well; anything else stops the listing. Handlers' values are kept as given,
    // read errors are stored negated by Scan.
    std::int16_t Code = 0;
    bool Tree = false;
    // Must be set before the filter is used, or it rejects all names.
    bool WantFiles = false;
    // Makes List return false, upon which SetLocation goes back to the former mask and folder.
    bool OpenFailed = false;

private:
    bool Superseded() const { return List.FGeneration != Generation; }

    // A large folder holds few extensions: each is looked up in the groups once.
    std::uint8_t IconOf(const QString& name) {
        const QString extension = IconExtension(name);
        const auto known = Icons.constFind(extension);
        if (known != Icons.constEnd())
            return *known;
        const std::uint8_t icon = GroupIcon(List.FExtensionGroups.IndexOfPart(extension));
        Icons.insert(extension, icon);
        return icon;
    }

    bool MatchesAny(const QString& name) const {
        return std::any_of(Masks.begin(), Masks.end(),
                           [&](const TFileMask& mask) { return mask.Matches(name); });
    }

    // Looked up once, when the listing starts; without a handler no record has to be copied or
    // signalled.
    bool AddFileConnected;
    quint64 Generation;
    bool Everything = false;
    QHash<QString, std::uint8_t> Icons;
};

TFileList::TFileList(QWidget* parent)
    : QListView(parent)
    , FModel(new TFileListModel(this))
    , FExtensionGroups(ExtensionGroups()) {
    resize(121, 97);
    setModel(FModel);
    setItemDelegate(new TFileListDelegate(this));
    setUniformItemSizes(true);
    setResizeMode(QListView::Adjust);
    // Scrolling by item makes the scroll bar's value a row number, on which TopIndex, SetTopIndex
    // and paintEvent depend.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the part below the entries is erased (paintEvent); the rows are drawn over.
    viewport()->setAutoFillBackground(false);
    // Icon numbers start at 1 while the array starts at 0; Icon makes the same shift.
    for (int number = 1; number <= IconCount; ++number)
        FIcons[std::size_t(number - 1)] =
            GlyphImage(QStringLiteral(":/filelist/BMP_%1.xpm").arg(number));
    // These connections must follow setModel, which gives the view the selection model they attach
    // to.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFileList::SelectionChanged);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFileList::CurrentChanged);
    SetFont(FFont);
}

TFileList::~TFileList() = default;

bool TFileList::Listable() const {
    // The control's own state: a disabled dialog around it still lets it list.
    return !testAttribute(Qt::WA_ForceDisabled);
}

// With "/home/a" listed, "../b" gives "/home/b". cleanPath works on the text alone, so ".." is
// removed without following symbolic links. The result is empty for a relative name while no
// folder is listed, and for an empty name.
QString TFileList::Resolved(const QString& dir) const {
    // Relative names are taken from the listed folder, never from the process's.
    if (dir.startsWith(u'/'))
        return QDir::cleanPath(dir);
    return FDirectory.isEmpty() || dir.isEmpty() ? QString()
                                                 : QDir::cleanPath(FDirectory + u'/' + dir);
}

// A disabled list only remembers the folder, without checking that it exists; an empty name
// changes nothing.
void TFileList::SetDirectory(const QString& directory) {
    if (!Listable()) {
        if (!directory.isEmpty())
            FDirectory = Resolved(directory);
        return;
    }
    ListDirectory(directory);
}

void TFileList::SetFileMask(const QString& mask) {
    if (mask == FFileMask)
        return;
    FFileMask = mask;
    Rescan();
}

void TFileList::SetListOrder(TFileListOrder order) {
    FListOrder = order;
    Rescan();
}

// Rearranges the entries in memory: the folder is not read again and no OnChange is sent, although
// the current row may move.
void TFileList::SetSortBy(TFileListSortTypes sortBy) {
    FSortBy = sortBy;
    const bool notify = FNotify;
    FNotify = false;
    FModel->Reorder(FSortBy, FListOrder);
    FNotify = notify;
    if (currentIndex().isValid())
        scrollTo(currentIndex(), QAbstractItemView::EnsureVisible);
    viewport()->update();
}

void TFileList::SetShowSystemFiles(bool show) {
    FShowSystemFiles = show;
    Rescan();
}

// A repaint would not do: the labels in the drive entries get their case while the listing is
// made.
void TFileList::SetTextCase(TTextCase textCase) {
    FTextCase = textCase;
    Rescan();
}

// Columns affect only width and drawing, so the folder need not be read again.
void TFileList::SetFileDetails(TFileDetails details) {
    if (details == FFileDetails)
        return;
    FFileDetails = details;
    UpdateExtent();
    viewport()->update();
}

void TFileList::SetListDetails(TListDetails details) {
    FListDetails = details;
    Rescan();
}

void TFileList::SetSearchMode(TSearchModeTypes mode) {
    if (mode == FSearchMode)
        return;
    FSearchMode = mode;
    Rescan();
}

void TFileList::SetHeader(THeader* header) {
    FHeader = header;
    SyncHeader();
}

void TFileList::SetColor(TColor color) {
    FColor = color;
    viewport()->update();
}

void TFileList::SetFont(const TFont& font) {
    FFont = font;
    setFont(font.ToQFont());
    UpdateItemHeight();
    viewport()->update();
}

void TFileList::SetColumnWidth(TFileDetailItems column, int width) {
    // The upper bound is the largest value an std::int16_t holds. The name column keeps at least
    // 30 pixels, of which DrawItem uses 20 for the icon.
    width = std::clamp(width, 0, 32767);
    if (column == fdName)
        width = std::max(width, 30);
    FColumnWidths[column] = std::int16_t(width);
    UpdateExtent();
}

int TFileList::Count() const {
    return int(FModel->Entries.size());
}

// With single selection, a current row that is not selected counts as no item. With MultiSelect
// the current row is returned whether selected or not.
int TFileList::ItemIndex() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return -1;
    if (!FMultiSelect && !selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

// An index out of range clears both the current row and the selection. With MultiSelect a valid
// index moves the current row and leaves the selection as it is. No OnChange is sent in either
// case.
void TFileList::SetItemIndex(int index) {
    const bool notify = FNotify;
    FNotify = false;
    if (index < 0 || index >= Count())
        selectionModel()->clear();
    else
        selectionModel()->setCurrentIndex(FModel->index(index),
                                          FMultiSelect ? QItemSelectionModel::NoUpdate
                                                       : QItemSelectionModel::ClearAndSelect);
    FNotify = notify;
}

int TFileList::TopIndex() const {
    // A pending layout would leave the scroll bar with the range of the former entries; the cast
    // is needed because the call changes the view.
    const_cast<TFileList*>(this)->executeDelayedItemsLayout();
    return verticalScrollBar()->value();
}

void TFileList::SetTopIndex(int index) {
    // Without this the value would be cut to the scroll bar's old range, for instance just after
    // the model was replaced.
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(index);
}

void TFileList::SetMultiSelect(bool multiSelect) {
    FMultiSelect = multiSelect;
    setSelectionMode(!multiSelect      ? QAbstractItemView::SingleSelection
                     : FExtendedSelect ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::MultiSelection);
}

// Takes effect only together with MultiSelect; otherwise it is just remembered for a later
// SetMultiSelect(true).
void TFileList::SetExtendedSelect(bool extendedSelect) {
    FExtendedSelect = extendedSelect;
    SetMultiSelect(FMultiSelect);
}

bool TFileList::Selected(int index) const {
    return index >= 0 && index < Count() && selectionModel()->isSelected(FModel->index(index));
}

void TFileList::SetSelected(int index, bool selected) {
    if (index < 0 || index >= Count())
        return;
    const bool notify = FNotify;
    FNotify = false;
    selectionModel()->select(FModel->index(index), selected ? QItemSelectionModel::Select
                                                            : QItemSelectionModel::Deselect);
    FNotify = notify;
}

const TFileEntry& TFileList::Entry(int index) const {
    // at() throws std::out_of_range for a bad index. The reference is good only until the entries
    // are replaced or reordered.
    return FModel->Entries.at(std::size_t(index));
}

std::uint8_t TFileList::ItemKind(int index) const {
    return Entry(index).Kind;
}

QString TFileList::ItemName(int index) const {
    return Entry(index).Name;
}

// A drive's name carries its label and is no path, so its target is used: the folder last listed
// there, or else the mount point. "NEW" and ".." are returned as plain names.
QString TFileList::ItemPath(int index) const {
    const TFileEntry& entry = Entry(index);
    if (entry.Kind == ekDrive || entry.Kind == ekRoot)
        return entry.Target;
    if (FSearchMode == smNormal && (entry.Kind == ekDirectory || entry.Kind == ekFile))
        return JoinPath(FDirectory, entry.Name);
    return entry.Name;
}

std::uint8_t TFileList::ItemIcon(int index) const {
    return Entry(index).Icon;
}

std::uint8_t TFileList::ItemAttr(int index) const {
    return Entry(index).Attr;
}

std::uint32_t TFileList::ItemTime(int index) const {
    return Entry(index).Time;
}

qint64 TFileList::ItemSize(int index) const {
    return Entry(index).Size;
}

QString TFileList::ShownName(int index) const {
    return ShownText(Entry(index), FTextCase);
}

QString TFileList::EncodeEntry(std::uint8_t kind, const QString& name, std::uint8_t icon,
                               std::uint8_t attr, std::uint32_t time, qint64 size) const {
    // The leading :: is needed to reach the free function, which the member of the same name
    // hides.
    return ::EncodeEntry({kind, icon, attr, time, size, name, {}}, FSortBy, FListOrder);
}

// An empty mask or folder keeps the present one. The mask is set without SetFileMask, which would
// list the old folder once more.
std::int16_t TFileList::SetLocation(const QString& mask, const QString& dir) {
    const QString oldMask = FFileMask;
    const QString oldDir = FDirectory;
    if (!mask.isEmpty())
        FFileMask = mask;
    FLastError = 0;
    if (!Listable()) {
        if (!dir.isEmpty())
            FDirectory = Resolved(dir);
        return 0;
    }
    const bool opened = List(dir.isEmpty() ? FDirectory : dir);
    // Saved now because going back runs List again, which overwrites FLastError; the caller gets
    // the code of the first attempt.
    const std::int16_t result = FLastError;
    // Only a folder that cannot be opened brings the old place back.
    if (!opened) {
        FFileMask = oldMask;
        FDirectory = oldDir;
        List(FDirectory);
    }
    Change();
    return result;
}

// Clears the last error even when the list is disabled and nothing is read.
void TFileList::Rescan() {
    FLastError = 0;
    if (!Listable())
        return;
    List(FDirectory);
    Change();
}

void TFileList::ListDirectory(const QString& newDir) {
    if (newDir.isEmpty())
        return;
    List(newDir);
    Change();
}

// Returns false only if the wanted folder could not be opened. It sends no OnChange; the callers
// do that once they are finished.
bool TFileList::List(const QString& newDir) {
    if (newDir.isEmpty())
        return true;
    // The place in the list is noted before anything changes, since replacing the entries loses
    // it.
    const int top = TopIndex();
    const int current = ItemIndex();
    const QString previous = FDirectory;
    // From here on, a listing still running further up the call stack sees itself as superseded.
    const quint64 generation = ++FGeneration;
    std::exception_ptr failure;
    bool opened = true;
    {
        TScreenCursor busy(FBusyCursor);
        // Show adds to these two totals, so they must start from zero.
        FListSize = 0;
        FListCount = 0;

        const QString resolved = Resolved(newDir);
        int changeCode = 0;
        if (resolved.isEmpty())
            changeCode = 3;
        else if (!FShowSystemFiles && (GetDirAttr(resolved) & (faHidden | faSystem)))
            changeCode = 3;
        else
            changeCode = CheckFolder(resolved);
        // After a failed check FDirectory stays as it was, and the code below lists that folder
        // again while the error code is kept.
        if (changeCode == 0)
            FDirectory = resolved;
        else
            opened = false;

        TListing listing(*this);
        bool searching = false;
        // Read once and used for both the mount point and the drives, so the two agree within one
        // listing.
        const QList<TMountEntry> mounts = ReadMountTable();
        try {
            if (!FDirectory.isEmpty()) {
                const QString mountPoint = MountPointOf(FDirectory, mounts);
                // Stored before the drive entries are made, so the entry of the current drive
                // already leads to this folder.
                if (changeCode == 0)
                    LastListed().insert(mountPoint, FDirectory);
                if (FListDetails.Contains(ldNewFile))
                    listing.Add(ekNewFile, QStringLiteral("NEW"), icBlankPage);
                if (FListDetails.Contains(ldDrives))
                    for (const TDrive& drive : ReadDrives(mounts)) {
                        const auto [suffix, icon] = DriveSuffix(drive, FTextCase);
                        listing.Add(ekDrive, drive.MountPoint + suffix, icon, 0, 0, 0,
                                    LastListed().value(drive.MountPoint, drive.MountPoint));
                    }
                // At the mount point itself neither entry is shown. With a drive at "/mnt/d", the
                // folder "/mnt/d/x" gets both, and "/" there leads to "/mnt/d", not to the system
                // root.
                if (FListDetails.Contains(ldSystemDirectories) && FDirectory != mountPoint) {
                    listing.Add(ekRoot, QStringLiteral("/"), 6, 0, 0, 0, mountPoint);
                    listing.Add(ekParent, QStringLiteral(".."), 7);
                }
                // Set before the signal, so OnSearchEnd still follows if a handler or the scan
                // throws.
                searching = true;
                if (isSignalConnected(QMetaMethod::fromSignal(&TFileList::OnSearchBegin))) {
                    Q_EMIT OnSearchBegin();
                    QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
                }
                Scan(listing);
                if (listing.OpenFailed)
                    opened = false;
            }
        } catch (...) {
            // Kept for later so that the entries gathered so far are still shown.
            failure = std::current_exception();
        }
        if (searching && isSignalConnected(QMetaMethod::fromSignal(&TFileList::OnSearchEnd))) {
            Q_EMIT OnSearchEnd();
            QGuiApplication::changeOverrideCursor(FBusyCursor);
        }
        // A handler that started another listing meanwhile leaves its entries standing.
        if (generation == FGeneration) {
            Show(std::move(listing.Entries), previous, top, current);
            // A failed folder check outranks the code of the scan, which in that case belongs to
            // the old folder.
            FLastError = std::int16_t(changeCode != 0 ? changeCode : listing.Code);
        } else {
            // Reported as success so that SetLocation does not put its old folder over the one the
            // handler has just listed.
            opened = true;
        }
    }
    // Reported only after the block has ended and the busy cursor object is gone.
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (...) {
            ReportCaughtException();
        }
    }
    return opened;
}

void TFileList::Show(std::vector<TFileEntry> entries, const QString& previous, int top,
                     int current) {
    SortEntries(entries, FSortBy, FListOrder);
    // Drives, "NEW", "/" and ".." are left out of the count and the total size; folders add
    // whatever size their record holds.
    for (const TFileEntry& entry : entries)
        if (entry.Kind == ekDirectory || entry.Kind == ekFile) {
            ++FListCount;
            FListSize += entry.Size;
        }
    const bool notify = FNotify;
    FNotify = false;
    FModel->Replace(std::move(entries));
    UpdateExtent();
    if (previous == FDirectory) {
        // The same folder again: the place in it stays.
        SetTopIndex(top);
        // The row number is kept, not the name. If row 9 was current and only 5 entries remain,
        // row 4 becomes current.
        if (current >= 0 && Count() > 0)
            MakeCurrent(std::min(current, Count() - 1));
    } else if (const QString left = FolderLeft(previous, FDirectory); !left.isEmpty()) {
        // After moving up from "/a/b/c" to "/a", the folder "b" becomes current, so the user sees
        // where they came from.
        for (int i = 0; i < Count(); ++i)
            if (Entry(i).Kind == ekDirectory && Entry(i).Name == left) {
                MakeCurrent(i);
                break;
            }
    }
    FNotify = notify;
}

void TFileList::Scan(TListing& listing) {
    const QByteArray dir = FileNameToBytes(FDirectory);
    // A tree walk yields files only, so without ldFiles there is nothing to do.
    if (FSearchMode == smSubDirectories) {
        if (!FListDetails.Contains(ldFiles))
            return;
        listing.Tree = true;
        listing.WantFiles = true;
        const int error = WalkTree(dir, listing);
        if (error != 0) {
            // The minus sign sets an error met while reading apart from one found by the folder
            // check, which List stores as it is.
            listing.Code = std::int16_t(-DosErrorFromErrno(error, true));
            listing.OpenFailed = true;
        }
        return;
    }
    if (!FListDetails.Contains(ldDirectories) && !FListDetails.Contains(ldFiles))
        return;
    std::vector<TSearchRec> recs;
    listing.WantFiles = FListDetails.Contains(ldFiles);
    const int error = ReadDirectory(dir, recs, listing.KeepFilter());
    // Done before the error is looked at: folders read before a failure are still shown, whereas
    // files are not.
    if (FListDetails.Contains(ldDirectories))
        listing.Folders(recs);
    if (error != 0) {
        listing.Code = std::int16_t(-DosErrorFromErrno(error, true));
        // A folder that failed part-way was opened; only one that cannot be opened is no place.
        listing.OpenFailed = recs.empty() && !FolderOpens(dir);
        return;
    }
    // The result can be ignored because nothing follows; a code set by a handler is already in the
    // listing.
    if (FListDetails.Contains(ldFiles))
        listing.Files(FDirectory, recs);
}

void TFileList::Change() {
    Q_EMIT OnChange();
}

void TFileList::MakeCurrent(int index) {
    if (index < 0 || index >= Count())
        return;
    const bool notify = FNotify;
    FNotify = false;
    SetItemIndex(index);
    scrollTo(FModel->index(index), QAbstractItemView::EnsureVisible);
    FNotify = notify;
}

void TFileList::SelectionChanged() {
    if (!FNotify)
        return;
    if (FMultiSelect) {
        // System entries cannot stay selected in a multiple selection. FNotify is off because
        // SetSelected would otherwise bring control back into this handler.
        FDrawing = false;
        FNotify = false;
        // These entries form one unbroken run of rows, last included, so the other rows need no
        // check.
        const auto [first, last] =
            SystemEntryRun(Count(), FListOrder, [this](int i) { return Entry(i).Kind; });
        for (int i = first; i <= last; ++i)
            if (Selected(i))
                SetSelected(i, false);
        FNotify = true;
        FDrawing = true;
        viewport()->update();
    }
    // Lets CurrentChanged recognise the same row and not send a second OnChange for one user
    // action.
    FNotifiedRow = currentIndex().row();
    Change();
}

void TFileList::CurrentChanged() {
    // Only with MultiSelect does the current entry move without the selection (a single
    // selection follows it, and reports it); one change, one OnChange.
    if (!FMultiSelect || !FNotify || currentIndex().row() == FNotifiedRow)
        return;
    FNotifiedRow = currentIndex().row();
    Change();
}

const QImage& TFileList::Icon(int number) const {
    // Numbers out of range are drawn with the nearest icon: 0 gives number 1.
    return FIcons.at(std::size_t(std::clamp(number, 1, int(IconCount)) - 1));
}

void TFileList::DrawItem(TCanvas& canvas, int index, const QRect& rect, std::uint8_t state) {
    const TFileEntry& entry = Entry(index);
    const std::uint8_t kind = entry.Kind;
    // A selected entry is highlighted only if it is a folder or file in a list that shows files,
    // or if the list shows drives alone. Otherwise it looks like its neighbours.
    const bool highlighted =
        (state & odSelected) &&
        ((FListDetails.Contains(ldFiles) && (kind == ekDirectory || kind == ekFile)) ||
         FListDetails == TListDetails{ldDrives});
    if (highlighted) {
        canvas.Brush.Color = FHighlightBG;
        canvas.Font.Color = FHighlightFG;
    }
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(rect);

    const QImage& icon = Icon(DrawnIcon(entry.Icon, entry.Attr));
    // Centres the 14-pixel icon in the row: at a height of 16 it starts 16 / 2 - 7 = 1 pixel down,
    // with one pixel free below.
    const QRect place(rect.left() + 2, rect.top() + FItemHeight / 2 - 7, 16, 14);
    // Judged by the brush colour, so a highlighted row is tested with its highlight background.
    // The outlined glyph takes one pixel more on each side.
    if (IsDarkBackground(ColorToQColor(canvas.Brush.Color)))
        canvas.StretchDraw(place.adjusted(-1, -1, 1, 1), OutlinedGlyph(TransparentGlyph(icon)));
    else
        canvas.BrushCopy(place, icon, icon.rect(), clMaroon);

    canvas.Brush.Style = bsClear;
    const QString name = ShownText(entry, FTextCase);
    // With the name as the only detail there is no column to cut it to; UpdateExtent makes the row
    // as wide as the widest name plus the same 20 pixels.
    if (FFileDetails == TFileDetails{fdName}) {
        canvas.TextOut(rect.left() + 20, rect.top(), name);
        return;
    }
    canvas.Pen.Color = clGrayText;
    const int bottom = rect.top() + rect.height();
    int x = rect.left();
    for (TFileDetailItems column : {fdName, fdSize, fdDate, fdTime, fdAttr}) {
        if (!FFileDetails.Contains(column))
            continue;
        const int width = FColumnWidths[column];
        if (column == fdName) {
            QRect cell(x + 20, rect.top(), width - 20, rect.height());
            canvas.DrawText(name, cell, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        } else if (kind == ekFile || (kind == ekDirectory && column != fdSize)) {
            // Reached by files, and by folders except for their size; other kinds of entry show
            // their name alone.
            QString text;
            switch (column) {
            case fdSize:
                text = IntToThousands(entry.Size);
                break;
            case fdDate:
                text = FileDateText(entry.Time);
                break;
            case fdTime:
                text = FileTimeText(entry.Time);
                break;
            default:
                text = AttrToLetters(entry.Attr);
                break;
            }
            QRect cell(x, rect.top(), width - 2, rect.height());
            canvas.DrawText(text, cell, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
        }
        // Advances even when the cell has no text, so the columns stay in line. With a name width
        // of 200 and a size width of 80, the dividing lines fall at 199 and 279.
        x += width;
        canvas.MoveTo(x - 1, rect.top());
        canvas.LineTo(x - 1, bottom);
    }
}

void TFileList::UpdateItemHeight() {
    // The minimum of 16 leaves room for the icon. A Height of -15 with a Size of 11 gives 30 - 11
    // = 19, lowered to 18 to keep it even.
    int height = std::max(16, 2 * std::abs(FFont.Height) - std::abs(FFont.Size()));
    if (height % 2)
        --height;
    if (height != FItemHeight) {
        FItemHeight = height;
        scheduleDelayedItemsLayout();
    }
    UpdateExtent();
}

void TFileList::UpdateExtent() {
    int extent = 0;
    if (FFileDetails == TFileDetails{fdName}) {
        if (!FModel->Entries.empty())
            extent = WidestName(FModel->Entries, FTextCase, QFontMetrics(FFont.ToQFont())) + 20;
    } else {
        // The sum of the shown columns, whose widths do not depend on the entries; only the
        // name-only view has to measure text.
        for (TFileDetailItems column : {fdName, fdSize, fdDate, fdTime, fdAttr})
            if (FFileDetails.Contains(column))
                extent += FColumnWidths[column];
    }
    if (extent != FExtent) {
        FExtent = extent;
        scheduleDelayedItemsLayout();
    }
}

void TFileList::SyncHeader() {
    if (!FHeader)
        return;
    const int x = horizontalScrollBar()->value();
    const int parentWidth =
        FHeader->parentWidget() ? FHeader->parentWidget()->contentsRect().width() : width();
    // Shifts the header with the columns and widens it by the same amount. Scrolled by 50 in a
    // parent 300 wide, it starts at -50 with a width of 350, so its right edge stays at 300.
    FHeader->move(std::min(-x, 0), FHeader->y());
    FHeader->resize(std::max(0, x) + parentWidth, FHeader->height());
}

void TFileList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Handled here alone, so a dialog's default button does not act on it too.
        event->accept();
        Q_EMIT OnDblClick();
        return;
    }
    // The base class comes first and handles the navigation keys; its own letter search is
    // silenced by the empty keyboardSearch.
    QListView::keyPressEvent(event);
    const QString text = event->text();
    if (text.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return;
    // The search starts from the current row; a negative result means no entry fits, and the
    // selection is left alone.
    const int found = TypeAheadIndex(Count(), currentIndex().row(), text[0],
                                     [this](int i) { return Entry(i).Name; });
    if (found < 0)
        return;
    // Clearing, selecting and moving would each trigger a handler; with FNotify off, the single
    // Change at the end reports them together.
    FNotify = false;
    if (FMultiSelect) {
        // With MultiSelect, MakeCurrent moves only the current row, so the found entry is selected
        // here, in place of all others.
        selectionModel()->clearSelection();
        SetSelected(found, true);
    }
    MakeCurrent(found);
    FNotify = true;
    Change();
}

void TFileList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    // A double click on the empty space below the entries is not passed on.
    if (indexAt(event->position().toPoint()).isValid())
        Q_EMIT OnDblClick();
}

void TFileList::paintEvent(QPaintEvent* event) {
    {
        // This painter must be gone before the base class paints, as only one may be active on the
        // viewport at a time.
        QPainter painter(viewport());
        const int rows = Count() - TopIndex();
        // With 10 entries, row 4 at the top and rows 16 high, 6 * 16 = 96 pixels are covered and
        // the erasing starts at 96. A negative count is taken as none.
        const int covered = std::max(0, rows) * FItemHeight;
        const QRect below = viewport()->rect().adjusted(0, covered, 0, 0);
        if (below.height() > 0)
            painter.fillRect(below, ColorToQColor(FColor));
    }
    QListView::paintEvent(event);
}

void TFileList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    UpdateItemHeight();
    // The header's width depends on its parent's, which may have changed along with this control.
    SyncHeader();
}

void TFileList::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    if (dx != 0)
        SyncHeader();
}

// Left empty because the model's data() holds no text to search; keyPressEvent finds entries by
// their typed letter instead.
void TFileList::keyboardSearch(const QString&) {}
