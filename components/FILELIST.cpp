// The file list control and the drive information routines.
#include "components/FILELIST.h"

#include "platform/Header.h"

#include <QAbstractListModel>

class TFileListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(Entries.size());
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    std::vector<TFileEntry> Entries;
};

std::uint8_t GetDriveKind(const QString&) {
    return dkNone;
}
bool IsCDROMDrive(const QString&) {
    return false;
}
bool IsRAMDrive(const QString&) {
    return false;
}
QString GetVolumeLabel(const QString&) {
    return {};
}
QString DriveLabelText(const QString&, TTextCase) {
    return QStringLiteral(":");
}
QString DriveNetText(const QString& mountPoint, TTextCase textCase) {
    return DriveLabelText(mountPoint, textCase);
}
QStringList DriveMountPoints() {
    return {};
}

TFileList::TFileList(QWidget* parent)
    : QListView(parent)
    , FModel(new TFileListModel(this)) {
    setModel(FModel);
}

TFileList::~TFileList() = default;

void TFileList::SetDirectory(const QString& directory) {
    FDirectory = directory;
}
void TFileList::SetFileMask(const QString& mask) {
    FFileMask = mask;
}
void TFileList::SetListOrder(TFileListOrder order) {
    FListOrder = order;
}
void TFileList::SetSortBy(TFileListSortTypes sortBy) {
    FSortBy = sortBy;
}
void TFileList::SetShowSystemFiles(bool show) {
    FShowSystemFiles = show;
}
void TFileList::SetTextCase(TTextCase textCase) {
    FTextCase = textCase;
}
void TFileList::SetFileDetails(TFileDetails details) {
    FFileDetails = details;
}
void TFileList::SetListDetails(TListDetails details) {
    FListDetails = details;
}
void TFileList::SetSearchMode(TSearchModeTypes mode) {
    FSearchMode = mode;
}
void TFileList::SetHeader(THeader* header) {
    FHeader = header;
}
void TFileList::SetColor(TColor color) {
    FColor = color;
}
void TFileList::SetFont(const TFont& font) {
    FFont = font;
}
void TFileList::SetColumnWidth(TFileDetailItems column, int width) {
    FColumnWidths[column] = std::int16_t(width);
}
int TFileList::Count() const {
    return int(FModel->Entries.size());
}
int TFileList::ItemIndex() const {
    return currentIndex().row();
}
void TFileList::SetItemIndex(int) {}
int TFileList::TopIndex() const {
    return 0;
}
void TFileList::SetTopIndex(int) {}
void TFileList::SetMultiSelect(bool multiSelect) {
    FMultiSelect = multiSelect;
}
void TFileList::SetExtendedSelect(bool extendedSelect) {
    FExtendedSelect = extendedSelect;
}
bool TFileList::Selected(int) const {
    return false;
}
void TFileList::SetSelected(int, bool) {}
const TFileEntry& TFileList::Entry(int index) const {
    return FModel->Entries.at(std::size_t(index));
}
std::uint8_t TFileList::ItemKind(int index) const {
    return Entry(index).Kind;
}
QString TFileList::ItemName(int index) const {
    return Entry(index).Name;
}
QString TFileList::ItemPath(int index) const {
    return Entry(index).Name;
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
    return Entry(index).Name;
}
QString TFileList::EncodeEntry(std::uint8_t kind, const QString& name, std::uint8_t icon,
                               std::uint8_t attr, std::uint32_t time, qint64 size) const {
    return ::EncodeEntry({kind, icon, attr, time, size, name, {}}, FSortBy, FListOrder);
}
std::int16_t TFileList::SetLocation(const QString&, const QString&) {
    return 0;
}
void TFileList::Rescan() {}
void TFileList::ListDirectory(const QString&) {}
void TFileList::Change() {
    Q_EMIT OnChange();
}
void TFileList::DrawItem(TCanvas&, int, const QRect&, std::uint8_t) {}
const QImage& TFileList::Icon(int number) const {
    return FIcons.at(std::size_t(number - 1));
}
void TFileList::UpdateItemHeight() {}
void TFileList::UpdateExtent() {}
void TFileList::SyncHeader() {}
void TFileList::keyPressEvent(QKeyEvent* event) {
    QListView::keyPressEvent(event);
}
void TFileList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
}
void TFileList::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
}
void TFileList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
}
void TFileList::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
}
void TFileList::keyboardSearch(const QString&) {}
bool TFileList::Listable() const {
    return true;
}
void TFileList::Scan(const QString&, std::int16_t&) {}
void TFileList::SelectionChanged() {}
void TFileList::MakeCurrent(int) {}
void TFileList::SetEntries(std::vector<TFileEntry> entries) {
    FModel->Entries = std::move(entries);
}
