// The file list's entries as records, their order, icons and the keyboard search.
// SPDX-License-Identifier: MIT
#include "platform/FileEntry.h"

#include "platform/DateTime.h"
#include "platform/ListItems.h"

#include <QDate>

#include <algorithm>

namespace {

// Inverted order by kind 1 to 6; "NEW" stays first.
constexpr std::uint8_t InvertedGroup[7] = {0, 0, 5, 2, 3, 4, 1};
// The inverse of InvertedGroup: a file is kind 6 and group 1, and InvertedKind[1] is 6 again. The
// two tables must change together.
constexpr std::uint8_t InvertedKind[6] = {1, 6, 3, 4, 5, 2};
constexpr int KeyWidth = 11;
constexpr int SizeKeyWidth = 20;

// Indexed by a group's position in ExtensionGroups, so both lists must keep the same order. Icon
// 20 is left out because DrawnIcon puts it in for hidden files.
constexpr std::uint8_t GroupIcons[16] = {10, 18, 11, 12, 13, 14, 15, 16,
                                         17, 19, 21, 22, 23, 24, 25, 26};

// The extension of the last name of a path: from its last ".", the dot included.
QStringView Extension(const QString& name) {
    // A dot before the last slash belongs to a folder: "/a.b/c" has no extension, while ".profile"
    // is all extension. The result is a view into name, which must outlive it.
    const qsizetype slash = name.lastIndexOf(u'/');
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || dot < slash)
        return {};
    return QStringView(name).mid(dot);
}

template <typename T> int Compare3(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

std::uint8_t GroupCode(std::uint8_t kind, TFileListOrder order) {
    if (kind == ekNewFile)
        return 0;
    // The bound on kind keeps the index inside the table; larger kinds pass unchanged. In inverted
    // order a file (6) becomes 1 and a drive (2) becomes 5.
    return order == flInverted && kind <= ekFile ? InvertedGroup[kind] : kind;
}

std::uint8_t KindOfGroup(std::uint8_t group, TFileListOrder order) {
    if (group == 0)
        return ekNewFile;
    return order == flInverted && group < 6 ? InvertedKind[group] : group;
}

QString SortKey(TFileListSortTypes sortBy, const QString& name, std::uint32_t time, qint64 size) {
    switch (sortBy) {
    case sbType:
        // Cut first, since leftJustified leaves a longer text as it is. ".txt" gives
        // ".txt0000000"; a name without an extension gives eleven zeros and so sorts after those
        // with one, as "." precedes "0".
        return Extension(name).left(KeyWidth).toString().leftJustified(KeyWidth, u'0');
    case sbSize:
        return IntToZeroPadded(size, SizeKeyWidth);
    case sbDate:
        return IntToZeroPadded(time, KeyWidth);
    case sbName:
        break;
    }
    return QString(KeyWidth, u'0');
}

QString EncodeEntry(const TFileEntry& entry, TFileListSortTypes sortBy, TFileListOrder order) {
    return QChar(GroupCode(entry.Kind, order)) +
           SortKey(sortBy, entry.Name, entry.Time, entry.Size) + entry.Name + u'|' +
           QChar(entry.Icon) + IntToZeroPadded(entry.Attr, 6) + IntToZeroPadded(entry.Time, 11) +
           IntToZeroPadded(entry.Size, SizeKeyWidth);
}

namespace {

// What orders an entry, worked out once per entry so that sorting compares plain values: the
// group code, the number of sbSize or sbDate, and the texts of sbType and of the name (followed
// by its bar) folded to one case and held as UTF-8 bytes, so that they compare as the ordering
// texts do without regard to case, byte by byte; the first eight bytes of the name, as one
// number, settle most comparisons at once.
struct TOrderKey {
    std::uint8_t Group = 0;
    qint64 Number = 0;
    quint64 Prefix = 0;
    QByteArray Type;
    QByteArray Name;
};

TOrderKey OrderKey(const TFileEntry& entry, TFileListSortTypes sortBy, TFileListOrder order,
                   qsizetype sharedStart = 0) {
    TOrderKey key;
    key.Group = GroupCode(entry.Kind, order);
    if (sortBy == sbSize)
        key.Number = entry.Size;
    else if (sortBy == sbDate)
        key.Number = entry.Time;
    else if (sortBy == sbType)
        key.Type = SortKey(sbType, entry.Name, 0, 0).toCaseFolded().toUtf8();
    // With a shared start of 8, "/home/a/b.txt" is keyed as "b.txt|", so Prefix holds bytes that
    // tell files apart. Other kinds can keep the whole name because they already differ from files
    // in Group.
    const qsizetype skip = entry.Kind == ekFile ? std::min(sharedStart, entry.Name.size()) : 0;
    // The bar takes part in the order: "report2|" comes before "report|", because "2" is below
    // "|".
    key.Name = (QStringView(entry.Name).mid(skip).toString() + u'|').toCaseFolded().toUtf8();
    // The first byte lands highest, so comparing the numbers equals comparing the bytes; "ab|"
    // becomes 0x61627C0000000000. The unsigned cast stops bytes from 0x80 up from spreading their
    // sign over the earlier ones.
    for (qsizetype i = 0; i < 8; ++i)
        key.Prefix = key.Prefix << 8 | (i < key.Name.size() ? std::uint8_t(key.Name[i]) : 0);
    return key;
}

// Both keys must come from the same sortBy, order and sharedStart. Icon, attribute, time and size
// settle equal names before letter case does, and SortEntries takes a result of 0 as a duplicate.
int CompareKeyed(const TOrderKey& ka, const TFileEntry& a, const TOrderKey& kb,
                 const TFileEntry& b) {
    if (int c = Compare3(ka.Group, kb.Group))
        return c;
    if (int c = Compare3(ka.Number, kb.Number))
        return c;
    if (int c = ka.Type.compare(kb.Type))
        return c;
    if (int c = Compare3(ka.Prefix, kb.Prefix))
        return c;
    if (int c = ka.Name.compare(kb.Name))
        return c;
    if (int c = Compare3(a.Icon, b.Icon))
        return c;
    if (int c = Compare3(a.Attr, b.Attr))
        return c;
    if (int c = Compare3(a.Time, b.Time))
        return c;
    if (int c = Compare3(a.Size, b.Size))
        return c;
    // Names equal but for case go by their characters.
    return a.Name.compare(b.Name, Qt::CaseSensitive);
}

// The order of entries with their keys made once.
std::vector<int> SortedRows(const std::vector<TFileEntry>& entries,
                            const std::vector<TOrderKey>& keys) {
    std::vector<int> rows(entries.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = int(i);
    // Row numbers are sorted instead of entries, so that keys[i] keeps belonging to entries[i].
    // std::sort is not stable, which matters only between entries that compare as fully equal.
    std::sort(rows.begin(), rows.end(), [&](int x, int y) {
        const auto i = std::size_t(x);
        const auto j = std::size_t(y);
        return CompareKeyed(keys[i], entries[i], keys[j], entries[j]) < 0;
    });
    return rows;
}

std::vector<TOrderKey> OrderKeys(const std::vector<TFileEntry>& entries, TFileListSortTypes sortBy,
                                 TFileListOrder order, qsizetype sharedStart = 0) {
    std::vector<TOrderKey> keys;
    keys.reserve(entries.size());
    for (const TFileEntry& entry : entries)
        keys.push_back(OrderKey(entry, sortBy, order, sharedStart));
    return keys;
}

} // namespace

int CompareEntries(const TFileEntry& a, const TFileEntry& b, TFileListSortTypes sortBy,
                   TFileListOrder order) {
    return CompareKeyed(OrderKey(a, sortBy, order), a, OrderKey(b, sortBy, order), b);
}

// Element i is the old row of the entry that moves to row i: the names "b", "a" give {1, 0}.
// Duplicates stay, so the result holds each row once and can be inverted.
std::vector<int> SortedOrder(const std::vector<TFileEntry>& entries, TFileListSortTypes sortBy,
                             TFileListOrder order) {
    return SortedRows(entries, OrderKeys(entries, sortBy, order));
}

void SortEntries(std::vector<TFileEntry>& entries, TFileListSortTypes sortBy, TFileListOrder order,
                 qsizetype sharedStart) {
    const std::vector<TOrderKey> keys = OrderKeys(entries, sortBy, order, sharedStart);
    const std::vector<int> rows = SortedRows(entries, keys);
    std::vector<TFileEntry> sorted;
    sorted.reserve(entries.size());
    int kept = -1;
    for (const int row : rows) {
        const auto i = std::size_t(row);
        // An entry is never listed twice.
        if (kept >= 0) {
            const auto k = std::size_t(kept);
            // Equal entries are neighbours after sorting, so a comparison with the last one kept
            // is enough.
            if (CompareKeyed(keys[k], entries[k], keys[i], entries[i]) == 0)
                continue;
        }
        kept = row;
        // A copy, not a move: the rows that follow are still compared with this entry's Name.
        sorted.push_back(entries[i]);
    }
    entries = std::move(sorted);
}

int TExtStringList::IndexOfPart(const QString& part) const {
    for (qsizetype i = 0; i < size(); ++i)
        if (at(i).contains(part))
            return int(i);
    return -1;
}

// Each extension takes four characters, filled with dots, so that the result of IconExtension can
// be found as a substring: ".C.." lies in the last string. No string holds "....", so names
// without an extension match no group.
TExtStringList ExtensionGroups() {
    return {
        QStringLiteral(".COM.EXE.BAT.PIF"),
        // The long picture extensions of Linux names, cut to four as they are looked up.
        QStringLiteral(".PCX.TIF.BMP.GEM.IMG.GIF.ST..PNG.ICO.ICC.JPG.IFF.JPE.JFI.WEB"),
        QStringLiteral(".CGM.CDR.CDT.EPS.WPG.AI..DHP.DXF.HPG.TEO"),
        QStringLiteral(".ZIP.LZH"),
        QStringLiteral(".XLC.PIC.CHT.SHW"),
        QStringLiteral(".XLS.WKS.WK1.WK2.WQ1"),
        QStringLiteral(".PUB.CHP"),
        QStringLiteral(".DBF.DB..DIF.PB."),
        QStringLiteral(".BAK.TMP.$$$.OLD"),
        QStringLiteral(".TXT.ASC.INF.INI.DOC.WRI.WP..WP5.WP6"),
        QStringLiteral(".VOC.WAV.MID.SNG.CMF.ORG"),
        QStringLiteral(".HLP"),
        QStringLiteral(".SYS.BIN.DRV.386.CFG"),
        QStringLiteral(".FNT.CHR.GFT.FON.SFP"),
        QStringLiteral(".FLI.AVI.MOV"),
        QStringLiteral(".PAS.BAS.C...CPP"),
    };
}

std::uint8_t GroupIcon(int group) {
    return group >= 0 && group < 16 ? GroupIcons[group] : icBlankPage;
}

QString IconExtension(const QString& name) {
    const QStringView extension = Extension(name);
    if (extension.isEmpty())
        return QStringLiteral("....");
    return extension.left(4).toString().toUpper().leftJustified(4, u'.');
}

std::uint8_t FileIcon(const QString& name, const TExtStringList& groups) {
    return GroupIcon(groups.IndexOfPart(IconExtension(name)));
}

std::uint8_t DrawnIcon(std::uint8_t icon, std::uint8_t attr) {
    if (!(attr & 0x02))
        return icon;
    if (attr & 0x10)
        return icHiddenFolder;
    return icon == icProgram ? icHiddenProgram : icHiddenFile;
}

namespace {

// Splits the DOS layout: seven bits of years since 1980, four of month, five of day, then five of
// hour, six of minute and five of two-second steps. A high half of 22629 gives 44, 3 and 5, that
// is 5 March 2024.
bool PackedValid(std::uint32_t packed) {
    const int year = int(packed >> 25) + 1980;
    const int month = int(packed >> 21) & 15;
    const int day = int(packed >> 16) & 31;
    const int hour = int(packed >> 11) & 31;
    const int minute = int(packed >> 5) & 63;
    const int second = int(packed & 31) * 2;
    // 33 is 1 January 1980 (month 1 times 32 plus day 1), the lowest real date. Seconds need their
    // check because five bits reach 31, or 62 seconds.
    return (packed >> 16) >= 33 && QDate::isValid(year, month, day) && hour < 24 && minute < 60 &&
           second < 60;
}

} // namespace

// The check covers both halves, so an impossible hour turns the date into "?" as well.
QString FileDateText(std::uint32_t packed) {
    if (!PackedValid(packed))
        return QStringLiteral("?");
    return DateToStr(
        EncodeDate(int(packed >> 25) + 1980, int(packed >> 21) & 15, int(packed >> 16) & 31));
}

QString FileTimeText(std::uint32_t packed) {
    if (!PackedValid(packed))
        return QStringLiteral("?");
    return TimeToStr(
        EncodeTime(int(packed >> 11) & 31, int(packed >> 5) & 63, int(packed & 31) * 2));
}

int TypeAheadIndex(int count, int current, QChar key, const std::function<QString(int)>& nameOf) {
    const char16_t c = key.unicode();
    const bool digit = c >= u'0' && c <= u'9';
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    if (count <= 0 || !(digit || letter))
        return -1;
    const QChar upper = key.toUpper();
    // A current outside the list starts the search at 0. Otherwise it begins one past current:
    // with 5 entries and current 3, the rows tried are 4, 0, 1, 2, 3.
    const int start = current < 0 || current >= count ? 0 : current + 1;
    for (int step = 0; step < count; ++step) {
        const int index = (start + step) % count;
        const QString name = nameOf(index);
        if (!name.isEmpty() && name[0].toUpper() == upper)
            return index;
    }
    return -1;
}

// Five entries of which only the last two are drives give {3, 4} in inverted order. With no run
// the result is {count, count - 1} there and {0, -1} in normal order, so a loop from first to last
// does nothing.
std::pair<int, int> SystemEntryRun(int count, TFileListOrder order,
                                   const std::function<std::uint8_t(int)>& kindOf) {
    const auto special = [&](int index) {
        const std::uint8_t kind = kindOf(index);
        return kind == ekDrive || kind == ekRoot || kind == ekParent;
    };
    if (order == flInverted) {
        int first = count;
        while (first > 0 && special(first - 1))
            --first;
        return {first, count - 1};
    }
    int last = -1;
    while (last + 1 < count && special(last + 1))
        ++last;
    return {0, last};
}
