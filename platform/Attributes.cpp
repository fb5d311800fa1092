// POSIX paths, the DOS attribute byte of an entry and the DOS codes of errno values.
// SPDX-License-Identifier: MIT
#include "platform/Attributes.h"

#include "platform/FileNames.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The last component of a path, ignoring trailing slashes.
QString LastName(const QString& path) {
    qsizetype end = path.size();
    while (end > 0 && path[end - 1] == u'/')
        --end;
    if (end == 0)
        return QString();
    const qsizetype start = path.lastIndexOf(u'/', end - 1) + 1;
    return path.mid(start, end - start);
}

// Whether the mode bits decide writing: 1 writable, 0 not, -1 when only the system can tell.
// Root writes whatever the bits say. The owner goes by the owner's bits, access lists or not. Anyone else is refused when neither
// the group nor the other bits allow writing, since an access list grants no more than the group
// bits show; where they allow it, an access list may still refuse, so the system is asked.
int ModeAllowsWrite(const struct stat& st, const TWriteRule& rule) {
    if (rule.ReadOnlyMount)
        return 0;
    if (rule.FsUid == 0)
        return 1;
    if (st.st_uid == rule.FsUid)
        return (st.st_mode & S_IWUSR) ? 1 : 0;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) ? -1 : 0;
}

} // namespace

QString JoinPath(const QString& dir, const QString& name) {
    if (dir.isEmpty())
        return name;
    if (dir.endsWith(u'/'))
        return dir + name;
    return dir + u'/' + name;
}

QString ExtractDir(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    // The root keeps its slash; every longer directory loses it.
    return path.left(slash == 0 ? 1 : slash);
}

TWriteRule WriteRuleOf(int dirFd) {
    TWriteRule rule;
    // An id that cannot be set changes nothing and gives the current one.
    rule.FsUid = uid_t(setfsuid(uid_t(-1)));
    struct statvfs fs {};
    rule.ReadOnlyMount = fstatvfs(dirFd, &fs) == 0 && (fs.f_flag & ST_RDONLY);
    return rule;
}

int GetEntryStatus(int dirFd, const char* name, bool dotName, TEntryStatus& status,
                   const TWriteRule* rule) {
    status = TEntryStatus();
    if (fstatat(dirFd, name, &status.Own, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (dotName)
        status.Attr |= faHidden;
    status.Target = status.Own;
    status.IsLink = S_ISLNK(status.Own.st_mode);
    if (status.IsLink && fstatat(dirFd, name, &status.Target, 0) != 0) {
        status.Attr |= faSystem;
        return 0;
    }
    if (S_ISDIR(status.Target.st_mode))
        status.Attr |= faDirectory;
    else if (!S_ISREG(status.Target.st_mode))
        status.Attr |= faSystem;
    // The ids the file system checks decide, as they do for the write itself.
    const int allowed = rule ? ModeAllowsWrite(status.Target, *rule) : -1;
    if (allowed == 0 || (allowed < 0 && faccessat(dirFd, name, W_OK, AT_EACCESS) != 0))
        status.Attr |= faReadOnly;
    return 0;
}

std::uint8_t FileAttributes(const QString& path, bool* exists) {
    const QByteArray name = FileNameToBytes(path);
    const QString last = LastName(path);
    TEntryStatus status;
    const bool found =
        !name.isEmpty() && GetEntryStatus(AT_FDCWD, name.constData(),
                                          last.startsWith(u'.') && last != QLatin1String(".") &&
                                              last != QLatin1String(".."),
                                          status) == 0;
    if (exists)
        *exists = found;
    return found ? status.Attr : 0;
}

std::uint16_t GetDirAttr(const QString& path) {
    const std::uint8_t attr = FileAttributes(path);
    return (attr & faDirectory) ? attr : 0;
}

QString AttrToLetters(std::uint8_t attr) {
    QString letters;
    if (attr & faReadOnly)
        letters += u'R';
    if (attr & faHidden)
        letters += u'H';
    if (attr & faSystem)
        letters += u'S';
    if (attr & faArchive)
        letters += u'A';
    return letters;
}

int DosErrorFromErrno(int error, bool directory, bool writing) {
    switch (error) {
    case 0:
        return 0;
    case ENOENT:
        return directory ? 3 : 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 3;
    case EACCES:
    case EPERM:
        return 5;
    case EMFILE:
    case ENFILE:
        return 4;
    case ENOMEM:
        return 8;
    case EBADF:
        return 6;
    case EINVAL:
        return 12;
    case ENODEV:
    case ENXIO:
        return 15;
    case ENOMEDIUM:
        return 152;
    case EIO:
        return writing ? 160 : 100;
    case ENOSPC:
        return 101;
    case EROFS:
        return 150;
    default:
        break;
    }
    // A value outside the kernel's errno range is a caller's mistake, not a system error.
    if (error < 0 || error > MaxErrno)
        return 1;
    return ErrnoCodeBase + error;
}
