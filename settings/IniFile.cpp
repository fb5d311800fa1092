// The settings file object: reads a profile (INI) file once and writes our changes back in one safe
// pass that other programs' sections and keys survive.
// SPDX-License-Identifier: MIT
#include "settings/IniFile.h"

#include "platform/Exceptions.h"
#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>
#include <thread>
#include <utility>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path) {
    return FileNameToBytes(path);
}

// Rounds of one pass that find the file changed by a writer without our lock before giving up.
constexpr int MaxRounds = 16;

// Closes its descriptor when it goes; closing also frees an flock held through it.
class TDescriptor {
public:
    explicit TDescriptor(int fd = -1)
        : Fd(fd) {}
    ~TDescriptor() { Close(); }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    TDescriptor(TDescriptor&& other) noexcept
        : Fd(std::exchange(other.Fd, -1)) {}
    TDescriptor& operator=(TDescriptor&& other) noexcept {
        std::swap(Fd, other.Fd);
        return *this;
    }
    int Get() const { return Fd; }
    bool Valid() const { return Fd >= 0; }
    bool Close() { return Fd < 0 || ::close(std::exchange(Fd, -1)) == 0; }

private:
    int Fd;
};

enum TReadOutcome { roRead, roMissing, roFailed };

// The file as one pass found it. The descriptor stays open on what was read, so that a write made
// to it through another descriptor is seen even after the name leads elsewhere.
struct TFileContent {
    TReadOutcome Outcome = roFailed;
    QByteArray Bytes;
    TDescriptor Fd;
    struct stat Info {};
    // A read lease makes the kernel tell us of every opening for writing until it is let go.
    bool Leased = false;
    // The lease was refused because the file was open for writing.
    bool OpenForWriting = false;
};

// Files up to this size are also compared byte for byte: a rewrite of the same size within one
// tick of the file system's clock keeps size and modification time.
constexpr qsizetype CheapCompareSize = 1 << 20;

bool ReadAll(int fd, QByteArray& bytes) {
    char buffer[65536];
    for (qint64 offset = 0;;) {
        const ssize_t count = ::pread(fd, buffer, sizeof buffer, offset);
        if (count == 0)
            return true;
        if (count > 0) {
            bytes.append(buffer, count);
            offset += count;
        } else if (errno != EINTR) {
            return false;
        }
    }
}

// Only a regular file counts as read: a directory, device or FIFO of that name is a file that
// cannot be read. O_NONBLOCK keeps a FIFO from stopping the program.
TFileContent ReadContent(const QString& path, bool lease = false) {
    TFileContent content;
    content.Fd = TDescriptor(::open(Native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!content.Fd.Valid()) {
        content.Outcome = errno == ENOENT ? roMissing : roFailed;
        return content;
    }
    // The break of the lease is signalled with SIGURG, which is ignored unless handled, rather
    // than the default SIGIO, which would end the program. A file already open for writing, one
    // of another user or a file system without leases gives none; the checks below still hold.
    content.Leased = lease && ::fcntl(content.Fd.Get(), F_SETSIG, SIGURG) == 0 &&
                     ::fcntl(content.Fd.Get(), F_SETLEASE, F_RDLCK) == 0;
    content.OpenForWriting = lease && !content.Leased && errno == EAGAIN;
    if (::fstat(content.Fd.Get(), &content.Info) == 0 && S_ISREG(content.Info.st_mode) &&
        ReadAll(content.Fd.Get(), content.Bytes))
        content.Outcome = roRead;
    return content;
}

// A writer that has the file open only for a moment, as a script appending to it does, is waited
// for, so that the pass holds a lease; one that keeps it open is not.
TFileContent ReadLeased(const QString& path) {
    const QDeadlineTimer deadline(std::chrono::milliseconds(50));
    for (;;) {
        TFileContent content = ReadContent(path, true);
        if (!content.OpenForWriting || deadline.hasExpired())
            return content;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether the file read still holds what was read, through its descriptor; its name may have
// been taken by another file meanwhile.
bool StillAsRead(const TFileContent& content) {
    if (content.Outcome != roRead)
        return true;
    struct stat info {};
    if (::fstat(content.Fd.Get(), &info) != 0 || info.st_size != content.Info.st_size ||
        !SameTime(info.st_mtim, content.Info.st_mtim))
        return false;
    QByteArray bytes;
    return content.Bytes.size() > CheapCompareSize ||
           (ReadAll(content.Fd.Get(), bytes) && bytes == content.Bytes);
}

// Without a lease nothing is known of writers that have the file open.
bool NoWriterCame(const TFileContent& content) {
    return !content.Leased || ::fcntl(content.Fd.Get(), F_GETLEASE) == F_RDLCK;
}

// Whether the name still leads to the file read, unchanged, or still to nothing.
bool StillThere(const TFileContent& content, const QString& path) {
    struct stat info {};
    if (::stat(Native(path).constData(), &info) != 0)
        return errno == ENOENT && content.Outcome == roMissing;
    return content.Outcome == roRead && info.st_dev == content.Info.st_dev &&
           info.st_ino == content.Info.st_ino && StillAsRead(content);
}

// Lets the lease go, so that a writer it holds at the door can go on, and gives it a moment to
// write: its write lands in the file read.
void LetWriterIn(TFileContent& content) {
    ::fcntl(content.Fd.Get(), F_SETLEASE, F_UNLCK);
    content.Leased = false;
    const QDeadlineTimer deadline(std::chrono::milliseconds(500));
    while (StillAsRead(content) && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// Asked without opening the file: an opening for writing, ours too, would break our lease.
bool Writable(const QString& path) {
    return ::faccessat(AT_FDCWD, Native(path).constData(), W_OK, AT_EACCESS) == 0;
}

// The file that a chain of symbolic links leads to, which need not exist yet.
QString LinkTarget(const QString& fileName) {
    QString path = QFileInfo(fileName).absoluteFilePath();
    for (int hop = 0; hop < 40; ++hop) {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(Native(path).constData(), buffer, sizeof buffer);
        if (length < 0)
            break;
        const QString target = FileNameFromBytes(QByteArray(buffer, length));
        path = target.startsWith(u'/') ? target : QFileInfo(path).path() + u'/' + target;
    }
    return path;
}

bool MakeDirectory(const QString& directory) {
    struct stat info {};
    if (::stat(Native(directory).constData(), &info) == 0)
        return S_ISDIR(info.st_mode);
    if (errno != ENOENT)
        return false;
    const QString parent = QFileInfo(directory).path();
    if (parent != directory && !MakeDirectory(parent))
        return false;
    return ::mkdir(Native(directory).constData(), 0700) == 0 || errno == EEXIST;
}

// An flock rather than a lock file's existence: the kernel frees it when its holder ends, however
// it ends, so a killed writer never blocks the next one.
bool TakeLock(const QString& path, int waitMilliseconds, TDescriptor& lock) {
    lock = TDescriptor(
        ::open(Native(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.Valid())
        return false;
    const QDeadlineTimer deadline(waitMilliseconds);
    for (;;) {
        if (::flock(lock.Get(), LOCK_EX | LOCK_NB) == 0)
            return true;
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (count > 0)
            done += count;
        else if (count < 0 && errno != EINTR)
            return false;
    }
    return true;
}

enum TReplaceOutcome { rpReplaced, rpChangedMeanwhile, rpFailed };

// Swaps the new content in. A writer without our lock may have renamed its own copy over the file
// read in the last moment: the swap shows that, and is undone at once, so that its copy is back in
// place for the next round. File systems without the swap replace by a plain rename.
TReplaceOutcome SwapIn(const QByteArray& temporary, const QByteArray& name,
                       const TFileContent& seen) {
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, name.constData(), RENAME_EXCHANGE) !=
        0)
        return errno == EINVAL && ::rename(temporary.constData(), name.constData()) == 0
                   ? rpReplaced
                   : rpFailed;
    struct stat info {};
    if (::lstat(temporary.constData(), &info) != 0 ||
        (info.st_dev == seen.Info.st_dev && info.st_ino == seen.Info.st_ino)) {
        ::unlink(temporary.constData());
        return rpReplaced;
    }
    // Should the swap back fail, its copy still goes back, and ours is given up.
    return ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, name.constData(),
                       RENAME_EXCHANGE) == 0 ||
                   ::rename(temporary.constData(), name.constData()) == 0
               ? rpChangedMeanwhile
               : rpFailed;
}

// The new content goes to disk under another name first, so that the file holds either its old or
// its new content whenever the writer stops. Writers that do not take our lock may have changed
// the file since it was read, so that is checked last before the rename, when only microseconds
// are left for them.
TReplaceOutcome ReplaceContent(const QString& target, const QByteArray& bytes,
                               const TFileContent& seen) {
    const QByteArray temporary = Native(target + QStringLiteral(".tmp"));
    const QByteArray name = Native(target);
    const mode_t mode = seen.Outcome == roRead ? seen.Info.st_mode & 07777 : 0600;
    ::unlink(temporary.constData());
    TDescriptor fd(
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    bool written = fd.Valid() && ::fchmod(fd.Get(), mode) == 0 && WriteAll(fd.Get(), bytes) &&
                   ::fsync(fd.Get()) == 0;
    written = fd.Close() && written;
    TReplaceOutcome outcome = written ? rpReplaced : rpFailed;
    if (written && !StillThere(seen, target)) {
        outcome = rpChangedMeanwhile;
    } else if (written && seen.Outcome == roMissing) {
        // A file made since we found none is not replaced.
        if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, name.constData(),
                        RENAME_NOREPLACE) != 0)
            outcome = errno == EEXIST ? rpChangedMeanwhile
                      : errno == EINVAL && ::rename(temporary.constData(), name.constData()) == 0
                          ? rpReplaced
                          : rpFailed;
    } else if (written) {
        outcome = SwapIn(temporary, name, seen);
    }
    if (outcome != rpReplaced) {
        ::unlink(temporary.constData());
        return outcome;
    }
    // The rename itself is made durable too; the content is in place even when this fails.
    const TDescriptor directory(
        ::open(Native(QFileInfo(target).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Valid())
        ::fsync(directory.Get());
    return rpReplaced;
}

// What writers that reached the replaced file added to it after it was read: nothing, the bytes
// they appended, or nothing known when they rewrote it otherwise. Writers that the lease holds at
// the door are let in; others, which opened it just before our rename, are looked for a short
// while. Its content as read then takes in what was added.
std::optional<QByteArray> LateAppend(TFileContent& seen) {
    const QDeadlineTimer deadline(std::chrono::milliseconds(2));
    while (StillAsRead(seen) && !deadline.hasExpired()) {
        if (!NoWriterCame(seen))
            LetWriterIn(seen);
        else
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (StillAsRead(seen))
        return QByteArray();
    // The state first, so that a write landing during the read shows next time.
    QByteArray now;
    if (::fstat(seen.Fd.Get(), &seen.Info) != 0 || !ReadAll(seen.Fd.Get(), now) ||
        !now.startsWith(seen.Bytes))
        return std::nullopt;
    QByteArray added = now.mid(seen.Bytes.size());
    seen.Bytes = std::move(now);
    return added;
}

// Appends as the other writer did, in place: what it wrote was not atomic either.
bool AppendTo(const QString& path, const QByteArray& bytes) {
    TDescriptor fd(::open(Native(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW));
    return fd.Valid() && WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0 && fd.Close();
}

std::optional<std::int32_t> ParseInteger(const QString& text) {
    bool ok = false;
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        const QStringView digits = QStringView(text).mid(2);
        if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) {
                return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
            }))
            return std::nullopt;
        const qulonglong value = digits.toULongLong(&ok, 16);
        if (!ok || value > 0xFFFFFFFFu)
            return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

} // namespace

TIniFile::TIniFile(QString fileName)
    : Name(std::move(fileName))
    , Document(TIniDocument::Parse(ReadContent(Name).Bytes)) {}

TIniFile::~TIniFile() = default;

QString TIniFile::FileName() const {
    return Name;
}

QString TIniFile::ReadString(const QString& section, const QString& key,
                             const QString& defaultValue) const {
    return Document.Value(section, key).value_or(defaultValue);
}

std::int32_t TIniFile::ReadInteger(const QString& section, const QString& key,
                                   std::int32_t defaultValue) const {
    const std::optional<QString> text = Document.Value(section, key);
    return text ? ParseInteger(*text).value_or(defaultValue) : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QString TIniFile::ReadFileName(const QString& section, const QString& key,
                               const QString& defaultValue) const {
    const std::optional<QByteArray> bytes = Document.ValueBytes(section, key);
    return bytes ? FileNameFromBytes(*bytes) : defaultValue;
}

void TIniFile::CheckNames(const QString& section, const QString& key) {
    if (!TIniDocument::IsValidSectionName(section) || !TIniDocument::IsValidKeyName(key))
        throw Exception(QCoreApplication::translate("IniFile", "Invalid settings name [%1] %2")
                            .arg(section, key));
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    CheckNames(section, key);
    Change([=](TIniDocument& document) { document.SetValue(section, key, value); });
}

void TIniFile::WriteFileName(const QString& section, const QString& key, const QString& name) {
    CheckNames(section, key);
    const QByteArray bytes = FileNameToBytes(name);
    Change([=](TIniDocument& document) { document.SetValueBytes(section, key, bytes); });
}

void TIniFile::WriteInteger(const QString& section, const QString& key, std::int32_t value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& section) const {
    return Document.HasSection(section);
}

QStringList TIniFile::ReadSection(const QString& section) const {
    return Document.Keys(section);
}

void TIniFile::EraseSection(const QString& section) {
    Change([=](TIniDocument& document) { document.RemoveSection(section); });
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
    Change([=](TIniDocument& document) { document.RemoveKey(section, key); });
}

void TIniFile::Change(std::function<void(TIniDocument&)> change) {
    change(Document);
    Pending.push_back(std::move(change));
}

void TIniFile::UpdateFile() {
    if (Pending.empty())
        return;
    const Exception failure(
        QCoreApplication::translate("IniFile", "Unable to write to %1").arg(Name));
    const QString target = LinkTarget(Name);
    TDescriptor lock;
    if (!MakeDirectory(QFileInfo(target).path()) ||
        !TakeLock(target + QStringLiteral(".lock"), LockWait, lock))
        throw failure;
    TFileContent seen = ReadLeased(target);
    // What our changes apply to: the file as read, or after a lost write also what was lost.
    QByteArray base = seen.Bytes;
    for (int round = 0; round < MaxRounds; ++round) {
        if (seen.Outcome == roFailed || (seen.Outcome == roRead && !Writable(target)))
            throw failure;
        TIniDocument fresh = TIniDocument::Parse(base);
        for (const auto& change : Pending)
            change(fresh);
        const QByteArray bytes = fresh.Serialise();
        TReplaceOutcome outcome = rpReplaced;
        if (bytes != seen.Bytes)
            outcome = ReplaceContent(target, bytes, seen);
        if (outcome == rpFailed)
            throw failure;
        // Appends that reached the file we replaced are carried over to the new one.
        std::optional<QByteArray> late = outcome == rpReplaced && bytes != seen.Bytes
                                             ? LateAppend(seen)
                                             : std::optional<QByteArray>(QByteArray());
        while (late && !late->isEmpty() && ++round < MaxRounds) {
            if (!AppendTo(target, *late))
                throw failure;
            late = LateAppend(seen);
        }
        if (outcome == rpReplaced && late && late->isEmpty()) {
            Document = std::move(fresh);
            Pending.clear();
            return;
        }
        TFileContent now = ReadLeased(target);
        if (outcome == rpReplaced) {
            // The old file was rewritten after it was read: what it holds now goes into the next
            // round, with what was added to ours since.
            QByteArray old;
            ReadAll(seen.Fd.Get(), old);
            base = now.Outcome == roRead && !now.Bytes.startsWith(bytes)
                       ? now.Bytes
                       : old + now.Bytes.mid(bytes.size());
        } else {
            base = now.Bytes;
        }
        seen = std::move(now);
    }
    throw failure;
}

void TIniFile::SetLockWait(int milliseconds) {
    LockWait = milliseconds;
}
