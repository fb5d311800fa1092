// The file list's entries as records: kinds, group codes, the ordering text, icons by extension,
// and the keyboard search; plain rules that the control uses and tests call directly.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

enum TFileListSortTypes : std::uint8_t { sbName, sbType, sbSize, sbDate };
enum TFileListOrder : std::uint8_t { flNormal, flInverted };

// Entry kinds, as ItemKind returns them.
inline constexpr std::uint8_t ekNewFile = 1;
inline constexpr std::uint8_t ekDrive = 2;
inline constexpr std::uint8_t ekRoot = 3;
inline constexpr std::uint8_t ekParent = 4;
inline constexpr std::uint8_t ekDirectory = 5;
inline constexpr std::uint8_t ekFile = 6;

// The icons the list stores and the ones drawing puts in for hidden entries.
inline constexpr std::uint8_t IconCount = 28;
inline constexpr std::uint8_t icBlankPage = 9;
inline constexpr std::uint8_t icProgram = 10;
inline constexpr std::uint8_t icHiddenFile = 20;
inline constexpr std::uint8_t icHiddenFolder = 27;
inline constexpr std::uint8_t icHiddenProgram = 28;

struct TFileEntry {
    std::uint8_t Kind = ekFile;
    std::uint8_t Icon = icBlankPage;
    std::uint8_t Attr = 0;
    std::uint32_t Time = 0;
    qint64 Size = 0;
    // The real name (a full path for the files of a tree search), never cut.
    QString Name;
};

// The group code that orders the kinds: the kind itself, or by the inverted table; "NEW" has
// group 0 in both orders, so it always comes first.
std::uint8_t GroupCode(std::uint8_t kind, TFileListOrder order);
// The inverse of GroupCode.
std::uint8_t KindOfGroup(std::uint8_t group, TFileListOrder order);

// The sort key of sortBy: eleven zeros for sbName, the extension filled with "0" to 11 for sbType,
// the size zero-padded to 20 digits for sbSize (no 64-bit size is misordered), the packed time
// zero-padded to 11 for sbDate.
QString SortKey(TFileListSortTypes sortBy, const QString& name, std::uint32_t time, qint64 size);

// The text that orders an entry: group code, sort key, name, "|", icon, attribute, time and size.
// Entries are ordered by these texts without regard to case, first up to the bar that ends the
// name, then the rest (so a bar inside a name never mixes it with the numbers), and last by their
// exact characters. The name is never cut.
QString EncodeEntry(const TFileEntry& entry, TFileListSortTypes sortBy, TFileListOrder order);

// Compares as the ordering texts of EncodeEntry do, without building them.
int CompareEntries(const TFileEntry& a, const TFileEntry& b, TFileListSortTypes sortBy,
                   TFileListOrder order);

// Sorts a whole listing once and drops exact duplicates. The first sharedStart characters of
// every file's name are the same (the folder a tree search starts from), so its key leaves them
// out.
void SortEntries(std::vector<TFileEntry>& entries, TFileListSortTypes sortBy, TFileListOrder order,
                 qsizetype sharedStart = 0);

// The indexes of entries in sorted order, for re-keying a listing that must keep track of rows.
std::vector<int> SortedOrder(const std::vector<TFileEntry>& entries, TFileListSortTypes sortBy,
                             TFileListOrder order);

// A string list with one addition: IndexOfPart.
class TExtStringList : public QStringList {
public:
    using QStringList::QStringList;
    // The index of the first string that holds part, or -1.
    int IndexOfPart(const QString& part) const;
};

// The sixteen extension groups in their order, and the icon of each.
TExtStringList ExtensionGroups();
std::uint8_t GroupIcon(int group);

// The extension that picks a file's icon: in upper case, cut or filled with "." to four
// characters, "...." when there is none.
QString IconExtension(const QString& name);
// The icon of a file name: its icon extension looked up in the groups; 9 when no group holds it.
std::uint8_t FileIcon(const QString& name, const TExtStringList& groups);

// The icon drawn for a stored icon and attribute: hidden folders 27, hidden programs 28, other
// hidden entries 20.
std::uint8_t DrawnIcon(std::uint8_t icon, std::uint8_t attr);

// The date and the time of a packed DOS date and time in the locale's short date and long time
// formats; "?" when the date part is below 33 or names no real day.
QString FileDateText(std::uint32_t packed);
QString FileTimeText(std::uint32_t packed);

// Type-ahead by first letter: the first of count entries after current (wrapping, current last)
// whose name in upper case starts with key in upper case; -1 when none does or key is not a digit
// or a letter A to Z.
int TypeAheadIndex(int count, int current, QChar key, const std::function<QString(int)>& nameOf);

// The run of drive, root and parent entries that the selection correction deselects: from the
// first entry onwards in flNormal, from the last backwards in flInverted, up to the first entry of
// another kind. Gives the first and last index of the run, first > last when there is none.
std::pair<int, int> SystemEntryRun(int count, TFileListOrder order,
                                   const std::function<std::uint8_t(int)>& kindOf);
