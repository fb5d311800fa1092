// The file list control: the view over the folder model, its drawing and its input.
// SPDX-License-Identifier: MIT
#include "controls/FILELIST.h"

#include "platform/Attributes.h"
#include "platform/Cursors.h"
#include "platform/ListItems.h"
#include "platform/Resources.h"
#include "widgets/SpeedButton.h"

#include <QAbstractItemDelegate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

// Shows the entries of a folder model as a list view, draws them in columns and turns keys, clicks
// and selection changes into signals. Options that alter what is listed go to the model and are
// followed by a rescan; options of appearance only lay out or repaint. A listing runs through
// List, which notes the place in the list, lets the model read the folder and has Show restore the
// place. Rows are painted by the delegate, which calls back into DrawItem. FNotify mutes the
// selection slots while code moves the selection, and the outer call then raises OnChange itself
// where one is due.
class TFileListDelegate : public QAbstractItemDelegate {
public:
    explicit TFileListDelegate(TFileList* list)
        : QAbstractItemDelegate(list)
        , List(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // SelectionChanged clears FDrawing while it takes back selections, so half-corrected rows
        // are not painted; it asks for a repaint afterwards.
        if (!List->FDrawing)
            return;
        TCanvas canvas(*painter);
        canvas.Font = List->FFont;
        canvas.Brush.Color = List->FColor;
        const std::uint8_t state = (option.state & QStyle::State_Selected ? odSelected : 0) |
                                   (option.state & QStyle::State_HasFocus ? odFocused : 0);
        List->DrawItem(canvas, index.row(), option.rect, state);
        // Whenever the list has the focus, in the colour of the entry's text.
        if (List->hasFocus() && index == List->currentIndex()) {
            // DrawItem leaves its text colour on the canvas, so this must run after it: a
            // highlighted row gets its focus rectangle in FHighlightFG.
            canvas.Pen.Color = canvas.Font.Color;
            canvas.DrawFocusRect(option.rect);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // The width is the scroll extent, not that of this entry, so the horizontal range follows
        // FExtent. A change of either value needs a new layout to be seen.
        return QSize(List->FExtent, List->FItemHeight);
    }

private:
    TFileList* List;
};

namespace {

// What a detail column shows of an entry: files have every column, folders all but the size.
QString DetailText(const TFileEntry& entry, TFileDetailItems column) {
    // The name is drawn by DrawItem itself, so fdName ends in the empty default below.
    if (entry.Kind != ekFile && (entry.Kind != ekDirectory || column == fdSize))
        return {};
    switch (column) {
    case fdSize:
        return IntToThousands(entry.Size);
    case fdDate:
        return FileDateText(entry.Time);
    case fdTime:
        return FileTimeText(entry.Time);
    case fdAttr:
        return AttrToLetters(entry.Attr);
    default:
        return {};
    }
}

// The name of the folder below dir on the way to previous, when previous lies under dir.
QString FolderLeft(const QString& previous, const QString& dir) {
    // The closing slash keeps "/ab" from counting as below "/a", and the root is not doubled to
    // "//". With previous "/a/b/c" and dir "/a" the rest is "b/c", and its first section "b" is
    // returned.
    const QString prefix = dir.endsWith(u'/') ? dir : dir + u'/';
    if (!previous.startsWith(prefix) || previous.size() == prefix.size())
        return {};
    return previous.mid(prefix.size()).section(u'/', 0, 0);
}

// The width of the widest shown name. Shaping a name costs microseconds, too much for every name
// of a large folder, so each is first estimated from the advances of its characters and only the
// widest estimates are measured; kerning, which the estimate leaves out, moves a name by a pixel
// or two, and the 20 pixels beside the widest name take that up.
int WidestName(const TFolderModel& model, const QFontMetrics& metrics) {
    constexpr std::size_t Measured = 64;
    std::array<int, 256> advances;
    for (std::size_t c = 0; c < advances.size(); ++c)
        advances[c] = metrics.horizontalAdvance(QChar(char16_t(c)));
    // The estimates of a large listing are made beside the event loop, on copies of the names.
    const std::vector<TFileEntry> entries = model.Entries();
    const std::size_t count = entries.size();
    std::vector<QString> names(count);
    const TTextCase textCase = model.TextCase();
    std::vector<std::pair<int, std::size_t>> estimates;
    std::vector<std::size_t> others;
    // The lambda works on the local vectors and the advance table alone; the font metrics and the
    // model stay outside it. It fills the locals by reference, so it has to be finished before the
    // loops below read them.
    RunAside([&] {
        estimates.reserve(count);
        for (std::size_t row = 0; row < count; ++row) {
            names[row] = ShownText(entries[row], textCase);
            int estimate = 0;
            bool latin = true;
            for (const QChar c : names[row]) {
                // The table ends at character 255. A name with any character beyond it has no
                // estimate to rank by, so it goes to the others, which are all measured.
                if (c.unicode() >= advances.size()) {
                    latin = false;
                    break;
                }
                estimate += advances[c.unicode()];
            }
            if (latin)
                estimates.emplace_back(estimate, row);
            else
                others.push_back(row);
        }
        // Pairs compare by estimate first, so the widest come to the front. With 1000 estimated
        // names 64 are measured; with 10 the minimum keeps the range within the vector and all 10
        // are.
        const auto end = estimates.begin() + std::ptrdiff_t(std::min(Measured, estimates.size()));
        std::partial_sort(estimates.begin(), end, estimates.end(), std::greater<>());
        estimates.resize(std::min(Measured, estimates.size()));
    });
    int widest = 0;
    for (const auto& [estimate, row] : estimates)
        widest = std::max(widest, metrics.horizontalAdvance(names[row]));
    for (const std::size_t row : others)
        widest = std::max(widest, metrics.horizontalAdvance(names[row]));
    return widest;
}

} // namespace

TFileList::TFileList(QWidget* parent)
    : QListView(parent)
    , FModel(new TFolderModel(this)) {
    resize(121, 97);
    setModel(FModel);
    // The model serves these texts to screen readers, but they depend on the columns shown, which
    // only the list knows.
    FModel->SetAccessibleText([this](int index, int role) {
        return role == Qt::AccessibleTextRole ? AccessibleName(index)
                                              : AccessibleDescription(index);
    });
    // The view does not own its delegate; the list passed as parent does, and deletes it.
    setItemDelegate(new TFileListDelegate(this));
    setUniformItemSizes(true);
    setResizeMode(QListView::Adjust);
    // Scrolling by item makes the scroll bar's value the index of the top row. TopIndex,
    // SetTopIndex and paintEvent rely on that.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // SyncHeader takes the horizontal value as pixels.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the part below the entries is erased (paintEvent); the rows are drawn over.
    viewport()->setAutoFillBackground(false);
    for (int number = 1; number <= IconCount; ++number)
        FIcons[std::size_t(number - 1)] =
            GlyphImage(QStringLiteral("filelist/BMP_%1").arg(number));
    // Both connections have to follow setModel, which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFileList::SelectionChanged);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFileList::CurrentChanged);
    // The signal is passed on, and the cursor touched, only when someone listens.
    // changeOverrideCursor replaces the cursor in force instead of stacking another, so nothing
    // has to be restored: the arrow shows from here until SearchEnd puts FBusyCursor back.
    connect(FModel, &TFolderModel::SearchBegin, this, [this] {
        if (isSignalConnected(QMetaMethod::fromSignal(&TFileList::OnSearchBegin))) {
            Q_EMIT OnSearchBegin();
            QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
        }
    });
    connect(FModel, &TFolderModel::SearchEnd, this, [this] {
        if (isSignalConnected(QMetaMethod::fromSignal(&TFileList::OnSearchEnd))) {
            Q_EMIT OnSearchEnd();
            QGuiApplication::changeOverrideCursor(FBusyCursor);
        }
    });
    // Last, because it computes item height and extent, which reads the model.
    SetFont(FFont);
}

TFileList::~TFileList() = default;

bool TFileList::Listable() const {
    // The control's own state: a disabled dialog around it still lets it list.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void TFileList::SetDirectory(const QString& directory) {
    // Returns before ListDirectory, so no OnChange is raised either.
    if (!Listable()) {
        FModel->StoreDirectory(directory);
        return;
    }
    ListDirectory(directory);
}

void TFileList::SetFileMask(const QString& mask) {
    if (mask == FModel->FileMask())
        return;
    FModel->SetFileMask(mask);
    Rescan();
}

void TFileList::SetListOrder(TFileListOrder order) {
    FModel->SetListOrder(order);
    Rescan();
}

void TFileList::SetSortBy(TFileListSortTypes sortBy) {
    {
        // Reordering can move the current entry and the selection; muted, as the user chose
        // nothing new.
        const QScopedValueRollback quiet(FNotify, false);
        FModel->SetSortBy(sortBy);
    }
    // The current entry may have moved out of sight with the new order.
    if (currentIndex().isValid())
        scrollTo(currentIndex(), QAbstractItemView::EnsureVisible);
    viewport()->update();
}

void TFileList::SetShowSystemFiles(bool show) {
    FModel->SetShowSystemFiles(show);
    Rescan();
}

void TFileList::SetTextCase(TTextCase textCase) {
    FModel->SetTextCase(textCase);
    Rescan();
}

void TFileList::SetFileDetails(TFileDetails details) {
    if (details == FFileDetails)
        return;
    FFileDetails = details;
    UpdateExtent();
    viewport()->update();
}

void TFileList::SetListDetails(TListDetails details) {
    FModel->SetListDetails(details);
    Rescan();
}

void TFileList::SetSearchMode(TSearchModeTypes mode) {
    if (mode == FModel->SearchMode())
        return;
    FModel->SetSearchMode(mode);
    Rescan();
}

void TFileList::SetHeader(THeader* header) {
    // FHeader is a QPointer and turns null when the header is deleted, which SyncHeader checks.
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
    // The widths are stored in 16 bits, hence the upper limit: 40000 becomes 32767 and -5 becomes
    // 0. The name column's 30 leaves 10 pixels for text beside the 20 that DrawItem keeps for the
    // icon.
    width = std::clamp(width, 0, 32767);
    if (column == fdName)
        width = std::max(width, 30);
    FColumnWidths[column] = std::int16_t(width);
    UpdateExtent();
}

int TFileList::Count() const {
    return FModel->Count();
}

int TFileList::ItemIndex() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return -1;
    // Without MultiSelect a current entry that is not selected counts as none. With it the current
    // entry is reported whether selected or not.
    if (!FMultiSelect && !selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

void TFileList::SetItemIndex(int index) {
    // Setting the index from code raises no OnChange; callers that want one call Change.
    const QScopedValueRollback quiet(FNotify, false);
    // An index out of range, such as -1, drops the selection and the current entry together.
    if (index < 0 || index >= Count())
        selectionModel()->clear();
    else
        selectionModel()->setCurrentIndex(FModel->index(index),
                                          FMultiSelect ? QItemSelectionModel::NoUpdate
                                                       : QItemSelectionModel::ClearAndSelect);
}

int TFileList::TopIndex() const {
    // A layout still pending would leave the scroll bar with its old range and value. The cast is
    // needed because running the layout is not a const operation.
    const_cast<TFileList*>(this)->executeDelayedItemsLayout();
    return verticalScrollBar()->value();
}

void TFileList::SetTopIndex(int index) {
    // The scroll bar limits a value to its range, so the layout of the new entries has to come
    // first or the index could be cut to the old range.
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(index);
}

void TFileList::SetMultiSelect(bool multiSelect) {
    FMultiSelect = multiSelect;
    // ExtendedSelect has no effect by itself: while MultiSelect is off the mode stays single, and
    // the flag is only kept for later.
    setSelectionMode(!multiSelect      ? QAbstractItemView::SingleSelection
                     : FExtendedSelect ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::MultiSelection);
}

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
    const QScopedValueRollback quiet(FNotify, false);
    selectionModel()->select(FModel->index(index), selected ? QItemSelectionModel::Select
                                                            : QItemSelectionModel::Deselect);
}

const TFileEntry& TFileList::Entry(int index) const {
    return FModel->Entry(index);
}

std::uint8_t TFileList::ItemKind(int index) const {
    return Entry(index).Kind;
}

QString TFileList::ItemName(int index) const {
    return FModel->ItemName(index);
}

QString TFileList::ItemPath(int index) const {
    return FModel->ItemPath(index);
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
    return FModel->ShownName(index);
}

QString TFileList::EncodeEntry(std::uint8_t kind, const QString& name, std::uint8_t icon,
                               std::uint8_t attr, std::uint32_t time, qint64 size) const {
    // The leading :: picks the free function; without it the name would find this member. The
    // braces follow the record's field order, not the parameter order.
    return ::EncodeEntry({kind, icon, attr, time, size, name}, SortBy(), ListOrder());
}

std::int16_t TFileList::SetLocation(const QString& mask, const QString& dir) {
    const QString oldMask = FileMask();
    const QString oldDir = Directory();
    // An empty mask keeps the present one, and an empty dir lists the present folder again.
    if (!mask.isEmpty())
        FModel->SetFileMask(mask);
    FModel->SetLastError(0);
    if (!Listable()) {
        FModel->StoreDirectory(dir);
        return 0;
    }
    const bool opened = List(dir.isEmpty() ? oldDir : dir);
    // Taken before the old folder is listed again, since that listing may set another code.
    const std::int16_t result = LastError();
    // Only a folder that cannot be opened brings the old place back.
    if (!opened) {
        FModel->SetFileMask(oldMask);
        // Stored before listing, so that List sees the old folder as the previous one and Show can
        // keep the place.
        FModel->StoreDirectory(oldDir);
        List(oldDir);
    }
    // Raised once, even when two listings ran.
    Change();
    return result;
}

void TFileList::Rescan() {
    FModel->SetLastError(0);
    if (!Listable())
        return;
    List(Directory());
    Change();
}

void TFileList::ListDirectory(const QString& newDir) {
    // List would accept an empty name as a success and OnChange would follow; returning here
    // prevents that.
    if (newDir.isEmpty())
        return;
    List(newDir);
    Change();
}

bool TFileList::List(const QString& newDir) {
    if (newDir.isEmpty())
        return true;
    // Place and folder are read before the model is refilled, which would lose them.
    const int top = TopIndex();
    const int current = ItemIndex();
    const QString previous = Directory();
    // The number the counter has if this is the only listing. From 7 it becomes 8; if a handler
    // lists again it reads 9, and the older place must not be forced on the newer entries.
    const quint64 generation = FModel->Generation() + 1;
    TScreenCursor busy(FBusyCursor);
    bool opened = false;
    {
        const QScopedValueRollback quiet(FNotify, false);
        // The model asks about every file only while someone listens, as reading the records
        // costs.
        const bool link =
            !FAddFileLink && isSignalConnected(QMetaMethod::fromSignal(&TFileList::OnAddFile));
        // A listing started by a handler finds the link already set and leaves it alone. A second
        // connection would raise OnAddFile twice for a file.
        if (link)
            FAddFileLink = connect(FModel, &TFolderModel::AddFile, this, &TFileList::OnAddFile);
        opened = FModel->List(newDir);
        // Only the call that made the link removes it, so a nested listing cannot cut off the
        // outer one.
        if (link) {
            disconnect(FAddFileLink);
            FAddFileLink = {};
        }
    }
    // A handler that started another listing meanwhile has shown its own.
    if (generation == FModel->Generation())
        Show(previous, top, current);
    return opened;
}

void TFileList::Show(const QString& previous, int top, int current) {
    const QScopedValueRollback quiet(FNotify, false);
    // The new names may need another width. This comes first so that SetTopIndex runs the layout
    // it schedules.
    UpdateExtent();
    if (previous == Directory()) {
        // The same folder again: the place in it stays.
        SetTopIndex(top);
        // The list may have shrunk: with current at 9 and 5 entries left, the last one, 4, becomes
        // current.
        if (current >= 0 && Count() > 0)
            MakeCurrent(std::min(current, Count() - 1));
    } else if (const QString left = FolderLeft(previous, Directory()); !left.isEmpty()) {
        // When the folder is not among the entries, nothing is made current.
        for (int i = 0; i < Count(); ++i)
            if (Entry(i).Kind == ekDirectory && Entry(i).Name == left) {
                MakeCurrent(i);
                break;
            }
    }
}

void TFileList::Change() {
    Q_EMIT OnChange();
}

void TFileList::MakeCurrent(int index) {
    if (index < 0 || index >= Count())
        return;
    const QScopedValueRollback quiet(FNotify, false);
    SetItemIndex(index);
    // Scrolls only when the entry is out of view, so a top index restored just before otherwise
    // stays.
    scrollTo(FModel->index(index), QAbstractItemView::EnsureVisible);
}

void TFileList::SelectionChanged() {
    if (!FNotify)
        return;
    // With MultiSelect the entries in the run given by SystemEntryRun may not stay selected.
    // Taking them back changes the selection and would enter this slot again, so FNotify is off
    // meanwhile.
    if (FMultiSelect) {
        FDrawing = false;
        FNotify = false;
        const auto [first, last] =
            SystemEntryRun(Count(), ListOrder(), [this](int i) { return Entry(i).Kind; });
        // Both ends belong to the run; an empty one, such as 0 to -1, skips the loop.
        for (int i = first; i <= last; ++i)
            if (Selected(i))
                SetSelected(i, false);
        FNotify = true;
        FDrawing = true;
        viewport()->update();
    }
    // Noted before the signal, so that CurrentChanged stays silent for the same row.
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
    // Numbers start at 1 and the array at 0. A number out of range gets the nearest icon: 0 gives
    // the first.
    return FIcons.at(std::size_t(std::clamp(number, 1, int(IconCount)) - 1));
}

void TFileList::DrawItem(TCanvas& canvas, int index, const QRect& rect, std::uint8_t state) {
    const TFileEntry& entry = Entry(index);
    const std::uint8_t kind = entry.Kind;
    // Where files are listed, only folders and files show as selected; drives, root and parent
    // entries stay plain. The exception is a list of drives alone, where the selected entry is
    // highlighted.
    const bool highlighted =
        (state & odSelected) &&
        ((ListDetails().Contains(ldFiles) && (kind == ekDirectory || kind == ekFile)) ||
         ListDetails() == TListDetails{ldDrives});
    if (highlighted) {
        canvas.Brush.Color = FHighlightBG;
        canvas.Font.Color = FHighlightFG;
    }
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(rect);

    const QImage& icon = Icon(DrawnIcon(entry.Icon, entry.Attr));
    // A box of 16 by 14, centred in the row: at height 16 it starts 8 - 7 = 1 pixel down and
    // leaves 1 below.
    const QRect place(rect.left() + 2, rect.top() + FItemHeight / 2 - 7, 16, 14);
    // On a dark background the outlined glyph takes one pixel more on each side, 18 by 16.
    // Otherwise the icon's maroon pixels take the row's brush colour.
    if (IsDarkBackground(ColorToQColor(canvas.Brush.Color)))
        canvas.StretchDraw(place.adjusted(-1, -1, 1, 1), OutlinedGlyph(TransparentGlyph(icon)));
    else
        canvas.BrushCopy(place, icon, icon.rect(), clMaroon);

    canvas.Brush.Style = bsClear;
    const QString name = ShownName(index);
    // With the name alone there is no column to cut it and no dividing line. The 20 pixels here
    // are those UpdateExtent adds to the widest name.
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
        } else if (const QString text = DetailText(entry, column); !text.isEmpty()) {
            // Two pixels stay free on the right for the dividing line and a gap: a column from 150
            // with width 75 has text up to 222 and its line at 224.
            QRect cell(x, rect.top(), width - 2, rect.height());
            canvas.DrawText(text, cell, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
        }
        // Moves on even when the text was empty, so a folder without a size keeps its date under
        // the right caption.
        x += width;
        canvas.MoveTo(x - 1, rect.top());
        canvas.LineTo(x - 1, bottom);
    }
}

QString TFileList::AccessibleName(int index) const {
    // Indexed by kind minus ekNewFile, so the texts must stay in the order of the kind constants.
    // QT_TR_NOOP only marks them; tr translates them when used.
    const char* kinds[] = {QT_TR_NOOP("new file"),    QT_TR_NOOP("drive"),
                           QT_TR_NOOP("root folder"), QT_TR_NOOP("parent folder"),
                           QT_TR_NOOP("folder"),      QT_TR_NOOP("file")};
    const std::uint8_t kind = Entry(index).Kind;
    const QString name = ShownName(index);
    // A kind outside the table is spoken by its name alone.
    if (kind < ekNewFile || kind > ekFile)
        return name;
    return tr("%1, %2").arg(name, tr(kinds[kind - ekNewFile]));
}

QString TFileList::AccessibleDescription(int index) const {
    const TFileEntry& entry = Entry(index);
    const std::pair<TFileDetailItems, const char*> columns[] = {{fdSize, QT_TR_NOOP("Size %1")},
                                                                {fdDate, QT_TR_NOOP("Date %1")},
                                                                {fdTime, QT_TR_NOOP("Time %1")},
                                                                {fdAttr, QT_TR_NOOP("Attr %1")}};
    QStringList details;
    // A column adds nothing when hidden or without text, so a folder is described without a size.
    // The name is left to AccessibleName.
    for (const auto& [column, caption] : columns)
        if (FFileDetails.Contains(column))
            if (const QString text = DetailText(entry, column); !text.isEmpty())
                details.append(tr(caption).arg(text));
    return details.join(tr(", "));
}

void TFileList::UpdateItemHeight() {
    // At least 16, and rounded down to even so that half of it is exact where DrawItem centres the
    // icon. A Height of -20 and a Size of 15 give 40 - 15 = 25, which becomes 24.
    int height = std::max(16, 2 * std::abs(FFont.Height) - std::abs(FFont.Size()));
    if (height % 2)
        --height;
    if (height != FItemHeight) {
        FItemHeight = height;
        scheduleDelayedItemsLayout();
    }
    // Needed even at an unchanged height, since another font can change the width of the names.
    UpdateExtent();
}

void TFileList::UpdateExtent() {
    int extent = 0;
    if (FFileDetails == TFileDetails{fdName}) {
        // An empty list keeps the extent 0, so nothing is left to scroll.
        if (FModel->Count() > 0)
            extent = WidestName(*FModel, QFontMetrics(FFont.ToQFont())) + 20;
    } else {
        // Name and size at their initial widths give 150 + 75 = 225; the names themselves do not
        // count here.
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
    // The header is moved left by the scroll position and widened by as much, so it still reaches
    // the right edge: scrolled by 40 in a parent 300 wide, it lies at -40 with width 340 and ends
    // at 300.
    const int x = horizontalScrollBar()->value();
    const int parentWidth =
        FHeader->parentWidget() ? FHeader->parentWidget()->contentsRect().width() : width();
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
    // Qt handles the key first, so arrows and paging work as usual; its own search does nothing,
    // as keyboardSearch is empty.
    QListView::keyPressEvent(event);
    const QString text = event->text();
    // Only a key that yields one character searches, and shortcuts with Ctrl or Alt do not.
    if (text.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return;
    const int found = TypeAheadIndex(Count(), currentIndex().row(), text[0],
                                     [this](int i) { return Entry(i).Name; });
    if (found < 0)
        return;
    // Covers all the steps below. The guards inside SetSelected and MakeCurrent restore the value
    // they found, so it stays false until the single Change at the end.
    FNotify = false;
    // With MultiSelect, MakeCurrent moves only the current entry, so the selection has to be
    // replaced here.
    if (FMultiSelect) {
        selectionModel()->clearSelection();
        SetSelected(found, true);
    }
    MakeCurrent(found);
    FNotify = true;
    Change();
}

void TFileList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    // A double click on the empty part raises nothing.
    if (indexAt(event->position().toPoint()).isValid())
        Q_EMIT OnDblClick();
}

void TFileList::paintEvent(QPaintEvent* event) {
    {
        // The inner block ends this painter before QListView opens its own on the viewport; two
        // may not be active there at once.
        QPainter painter(viewport());
        // With 10 entries, top index 4 and height 16, 6 rows cover 96 pixels and the fill starts
        // at 96. Rows reaching past the bottom leave no height to fill.
        const int rows = Count() - TopIndex();
        const int covered = std::max(0, rows) * FItemHeight;
        const QRect below = viewport()->rect().adjusted(0, covered, 0, 0);
        if (below.height() > 0)
            painter.fillRect(below, ColorToQColor(FColor));
    }
    QListView::paintEvent(event);
}

void TFileList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    SyncHeader();
}

void TFileList::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    if (dx != 0)
        SyncHeader();
}

void TFileList::keyboardSearch(const QString&) {}
