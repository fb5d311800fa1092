// The file list's entries as records, their order, icons and the keyboard search.
#include "components/FileEntry.h"

// Keeps entries plain: a kind serves as its own group code in both directions, an entry encodes to
// its bare name, and comparing or sorting leaves the given order as it was. Only the substring
// lookup in a string list searches.
std::uint8_t GroupCode(std::uint8_t kind, TFileListOrder) {
    return kind;
}

std::uint8_t KindOfGroup(std::uint8_t group, TFileListOrder) {
    return group;
}

QString SortKey(TFileListSortTypes, const QString&, std::uint32_t, qint64) {
    return {};
}

QString EncodeEntry(const TFileEntry& entry, TFileListSortTypes, TFileListOrder) {
    return entry.Name;
}

int CompareEntries(const TFileEntry&, const TFileEntry&, TFileListSortTypes, TFileListOrder) {
    return 0;
}

void SortEntries(std::vector<TFileEntry>&, TFileListSortTypes, TFileListOrder) {}

// Case-sensitive; the first string that holds part anywhere wins, so in "a.doc", "doc" the part
// "doc" gives 0. -1 means none does.
int TExtStringList::IndexOfPart(const QString& part) const {
    for (int i = 0; i < size(); ++i)
        if (at(i).contains(part))
            return i;
    return -1;
}

TExtStringList ExtensionGroups() {
    return {};
}

std::uint8_t GroupIcon(int) {
    return icBlankPage;
}

std::uint8_t FileIcon(const QString&, const TExtStringList&) {
    return icBlankPage;
}

std::uint8_t DrawnIcon(std::uint8_t icon, std::uint8_t) {
    return icon;
}

int TypeAheadIndex(int, int, QChar, const std::function<QString(int)>&) {
    return -1;
}

std::pair<int, int> SystemEntryRun(int, TFileListOrder, const std::function<std::uint8_t(int)>&) {
    return {0, -1};
}
