// POSIX paths, the DOS attribute byte of a file-system entry and the DOS codes of errno values:
// the file routines that every layer shares.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <sys/stat.h>

#include <cstdint>

// name when dir is empty; otherwise dir and name with exactly one "/" added between them unless
// dir already ends with one.
QString JoinPath(const QString& dir, const QString& name);

// Everything before the last "/", keeping the root "/"; empty when there is no "/".
QString ExtractDir(const QString& path);

inline constexpr std::uint8_t faReadOnly = 0x01;
inline constexpr std::uint8_t faHidden = 0x02;
inline constexpr std::uint8_t faSystem = 0x04;
inline constexpr std::uint8_t faVolumeID = 0x08;
inline constexpr std::uint8_t faDirectory = 0x10;
inline constexpr std::uint8_t faArchive = 0x20;

// What the attribute rule found out about one entry.
struct TEntryStatus {
    std::uint8_t Attr = 0;
    bool IsLink = false;
    // Of the link itself, so a walk can tell where it is.
    struct stat Own {};
    // Of what a link points to; the same as Own for anything else.
    struct stat Target {};
};

// What decides writing from the mode bits, worked out once for the entries of one folder: the
// file-system user the kernel checks and the read-only flag of the folder's mount.
struct TWriteRule {
    uid_t FsUid = 0;
    bool ReadOnlyMount = false;
};
TWriteRule WriteRuleOf(int dirFd);

// The attribute rule: directory, hidden for a dot-name (dotName), read-only when the user may not
// write the entry, system for anything neither a regular file nor a directory and for a broken
// symbolic link; archive is never set. A symbolic link takes the kind of its target. name is
// taken as bytes, relative to the folder open as dirFd (or AT_FDCWD). With a rule the mode bits
// decide writing wherever they can, and the system is asked only where they cannot; without one
// it is always asked. Returns the errno of a missing entry, else 0.
int GetEntryStatus(int dirFd, const char* name, bool dotName, TEntryStatus& status,
                   const TWriteRule* rule = nullptr);

// The attribute byte of an entry by the rule above. A missing entry gives 0, and *exists tells
// it apart from a plain file.
std::uint8_t FileAttributes(const QString& path, bool* exists = nullptr);

// The attribute byte of path when it names a directory, else 0.
std::uint16_t GetDirAttr(const QString& path);

// "R", "H", "S" and "A" for the read-only, hidden, system and archive bits, in that order.
QString AttrToLetters(std::uint8_t attr);

// Codes from ErrnoCodeBase + 1 to ErrnoCodeBase + MaxErrno carry an errno that has no DOS code of
// its own; DosErrorText gives a used-up quota (EDQUOT) and a file too large (EFBIG) texts of their
// own and shows any other such errno as "Unknown Error #<errno>".
inline constexpr int ErrnoCodeBase = 20000;
inline constexpr int MaxErrno = 4095;

// The DOS code for a failed system call's errno: ENOENT names a missing directory when directory
// is set, EIO a write fault when writing is set. 0 stays 0.
int DosErrorFromErrno(int error, bool directory = false, bool writing = false);
