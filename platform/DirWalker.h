// Our own directory reading: one folder's entries with their DOS attributes, and a walk of a
// whole tree that stays on one file system, follows no links and keeps every name as bytes.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <vector>

// One entry found: the name as it is on disk, the attribute byte, the packed DOS date and time
// of its modification and its size.
struct TSearchRec {
    std::uint8_t Attr = 0;
    std::uint32_t Time = 0;
    qint64 Size = 0;
    QByteArray Name;
    // What the walker needs to enter a folder safely.
    bool IsLink = false;
    dev_t Device = 0;
    ino_t Inode = 0;
};

// The packed DOS date and time (bits 25-31 year - 1980, 21-24 month, 16-20 day, 11-15 hour,
// 5-10 minute, 0-4 seconds / 2) of a time in local time; 0 when the form cannot hold it.
std::uint32_t PackedFileTime(std::time_t time);

// Which entries that are surely no folder a reading keeps, by their names; the others are left
// out before their status is read, which saves most of the time of a masked search.
using TNameFilter = std::function<bool(const char* name)>;

// Every entry of the folder at path except "." and "..", in the order the system returns them,
// less the entries that are no folder, nor a link, and that keep refuses. Returns 0 or the errno
// of the failure (opening, or reading part-way).
int ReadDirectory(const QByteArray& path, std::vector<TSearchRec>& entries,
                  const TNameFilter& keep = {});

// What a walk does with a subfolder it meets.
enum TWalkAnswer { waEnter, waSkip, waStop };

class TWalkVisitor {
public:
    virtual ~TWalkVisitor() = default;
    // A folder has been read (path is its full name); false ends the walk.
    virtual bool FolderRead(const QByteArray& path, const std::vector<TSearchRec>& entries) = 0;
    // A subfolder on the same file system, not a link and not yet entered, before it is entered.
    virtual TWalkAnswer Subfolder(const QByteArray& path, const TSearchRec& entry) = 0;
    // The filter of every folder's reading; it may be called on several threads at once.
    virtual TNameFilter KeepFilter() const { return {}; }
    // false for a subfolder Subfolder would surely skip, so it is not read ahead.
    virtual bool MayEnter(const TSearchRec&) const { return true; }
};

// Walks depth first from root: a folder's entries are reported before any of its subfolders
// is entered, and subfolders are taken in the order the system returns them; helper threads read
// the next subfolders ahead meanwhile. Folders that cannot be read below root are skipped.
// Returns 0, or the errno when root cannot be read.
int WalkTree(const QByteArray& root, TWalkVisitor& visitor);
