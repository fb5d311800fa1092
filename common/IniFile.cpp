// The settings file object: reads a profile (INI) file once and writes our changes back in one safe
// pass that other programs' sections and keys survive.
#include "common/IniFile.h"

#include "platform/Exceptions.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Loads a settings file into a document once and answers reads from that copy. A write changes the
// copy at once and is also kept in Pending as a function; the disk is touched only by UpdateFile,
// which takes a lock, reads the file afresh, replays the pending changes on it and puts the result
// in place with a rename. Replaying, rather than writing out the copy, is what keeps changes other
// programs made in the meantime. When UpdateFile throws, Pending is still there for another try.
QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// Closes its descriptor when it goes; closing also frees an flock held through it.
class TDescriptor {
public:
    explicit TDescriptor(int fd = -1)
        : Fd(fd) {}
    ~TDescriptor() { Close(); }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    TDescriptor& operator=(TDescriptor&& other) noexcept {
        // The descriptor held before passes to other, which closes it when it is destroyed.
        std::swap(Fd, other.Fd);
        return *this;
    }
    int Get() const { return Fd; }
    bool Valid() const { return Fd >= 0; }
    // The member is cleared before the call, so no descriptor is closed twice, even after a failed
    // close. Holding nothing counts as success.
    bool Close() { return Fd < 0 || ::close(std::exchange(Fd, -1)) == 0; }

private:
    int Fd;
};

enum TReadOutcome { roRead, roMissing, roFailed };

struct TFileContent {
    // Starts as failed, so a path that returns early or stops halfway need not say so.
    TReadOutcome Outcome = roFailed;
    QByteArray Bytes;
    mode_t Mode = 0;
};

bool ReadAll(int fd, QByteArray& bytes) {
    char buffer[65536];
    for (;;) {
        // A short count is normal and just leads to another round, as does EINTR; only 0 means the
        // end of the file.
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            return true;
        if (count > 0)
            bytes.append(buffer, count);
        else if (errno != EINTR)
            return false;
    }
}

// Only a regular file counts as read: a directory, device or FIFO of that name is a file that
// cannot be read. O_NONBLOCK keeps a FIFO from stopping the program.
TFileContent ReadContent(const QString& path) {
    TFileContent content;
    const TDescriptor fd(::open(Native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) {
        // Only ENOENT means that the file may be created. Taking another error, such as denied
        // access, for a missing file would let UpdateFile replace content it never saw.
        content.Outcome = errno == ENOENT ? roMissing : roFailed;
        return content;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so that the file checked is the file read.
    if (::fstat(fd.Get(), &info) == 0 && S_ISREG(info.st_mode) &&
        ReadAll(fd.Get(), content.Bytes)) {
        content.Outcome = roRead;
        // Drops the file type and keeps the permission bits, in the form fchmod takes.
        content.Mode = info.st_mode & 07777;
    }
    return content;
}

// A rename needs rights on the directory only, so without this test a read-only file would be
// replaced. Opening without O_TRUNC leaves the content alone.
bool Writable(const QString& path) {
    return TDescriptor(::open(Native(path).constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK)).Valid();
}

// The file that a chain of symbolic links leads to, which need not exist yet.
QString LinkTarget(const QString& fileName) {
    // Renaming onto a link would put a plain file in its place, so the links are followed first.
    QString path = QFileInfo(fileName).absoluteFilePath();
    // The limit ends a circle of links. Normally the loop stops when readlink fails, on a path
    // that is no link or does not exist.
    for (int hop = 0; hop < 40; ++hop) {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(Native(path).constData(), buffer, sizeof buffer);
        if (length < 0)
            break;
        const QString target = QFile::decodeName(QByteArray(buffer, length));
        // A relative target counts from the link's own directory: /a/cfg leading to x/y gives
        // /a/x/y.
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
    // The root is its own parent, which ends the recursion.
    if (parent != directory && !MakeDirectory(parent))
        return false;
    // EEXIST passes because another process may have made the directory since the stat.
    return ::mkdir(Native(directory).constData(), 0700) == 0 || errno == EEXIST;
}

// An flock rather than a lock file's existence: the kernel frees it when its holder ends, however
// it ends, so a killed writer never blocks the next one.
bool TakeLock(const QString& path, int waitMilliseconds, TDescriptor& lock) {
    // The lock file stays after use. Deleting it would let one writer lock the deleted file while
    // another locks a new one of the same name.
    lock = TDescriptor(
        ::open(Native(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.Valid())
        return false;
    const QDeadlineTimer deadline(waitMilliseconds);
    for (;;) {
        if (::flock(lock.Get(), LOCK_EX | LOCK_NB) == 0)
            return true;
        // The deadline is looked at only after a failed try, so even a wait of 0 makes one
        // attempt.
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.constData() + done, bytes.size() - done);
        // write may take only part of the bytes; the next round goes on from there.
        if (count > 0)
            done += count;
        else if (count < 0 && errno != EINTR)
            return false;
    }
    return true;
}

// The new content goes to disk under another name first, so that the file holds either its old or
// its new content whenever the writer stops.
bool ReplaceContent(const QString& target, const QByteArray& bytes, mode_t mode) {
    // It lies beside the target because a rename works only within one file system. A leftover
    // from a stopped writer is removed first, since O_EXCL would refuse the existing name.
    const QByteArray temporary = Native(target + QStringLiteral(".tmp"));
    ::unlink(temporary.constData());
    TDescriptor fd(
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    // fchmod sets the mode exactly, where the mode given to open is cut by the umask. fsync comes
    // before the rename, or a crash could leave the new name on content that never reached the
    // disk.
    bool written = fd.Valid() && ::fchmod(fd.Get(), mode) == 0 && WriteAll(fd.Get(), bytes) &&
                   ::fsync(fd.Get()) == 0;
    // Close stands first so that it runs even after a failed write, and because it may itself
    // report a write error.
    written = fd.Close() && written;
    if (!written || ::rename(temporary.constData(), Native(target).constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    // The rename itself is made durable too; the content is in place even when this fails.
    const TDescriptor directory(
        ::open(Native(QFileInfo(target).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Valid())
        ::fsync(directory.Get());
    return true;
}

std::optional<std::int32_t> ParseInteger(const QString& text) {
    bool ok = false;
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        const QStringView digits = QStringView(text).mid(2);
        // toULongLong alone would also accept surrounding blanks.
        if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) {
                return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
            }))
            return std::nullopt;
        const qulonglong value = digits.toULongLong(&ok, 16);
        if (!ok || value > 0xFFFFFFFFu)
            return std::nullopt;
        // Hex is taken as a 32-bit pattern: 0xFFFFFFFF gives -1, while 0x100000000 was refused
        // above.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    // Fails for a number outside int, such as 2147483648, and the caller's default is used.
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

} // namespace

// A missing file yields no bytes and so an empty document, not an error.
TIniFile::TIniFile(QString fileName)
    : Name(std::move(fileName))
    , Document(TIniDocument::Parse(ReadContent(Name).Bytes)) {}

// Does not save: changes not yet written by UpdateFile are lost with the object.
TIniFile::~TIniFile() = default;

QString TIniFile::FileName() const {
    return Name;
}

QString TIniFile::ReadString(const QString& section, const QString& key,
                             const QString& defaultValue) const {
    // The default stands in for a missing key only; a key with an empty value gives an empty
    // string.
    return Document.Value(section, key).value_or(defaultValue);
}

std::int32_t TIniFile::ReadInteger(const QString& section, const QString& key,
                                   std::int32_t defaultValue) const {
    const std::optional<QString> text = Document.Value(section, key);
    return text ? ParseInteger(*text).value_or(defaultValue) : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    // Any number but 0 is true. Words such as "yes" are no numbers and give the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // SetValue ignores invalid names silently, so they are refused here, before anything is
    // queued.
    if (!TIniDocument::IsValidSectionName(section) || !TIniDocument::IsValidKeyName(key))
        throw Exception(QStringLiteral("Invalid settings name [%1] %2").arg(section, key));
    // Captured by value, because UpdateFile runs the function again after the caller's arguments
    // may be gone.
    Change([=](TIniDocument& document) { document.SetValue(section, key, value); });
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
    // Replayed on the fresh file, this also removes keys that others have added to the section
    // since it was read.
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
    const Exception failure(QStringLiteral("Unable to write to %1").arg(Name));
    // The lock is named after the link's target, so writers that reach one file by different links
    // share one lock.
    const QString target = LinkTarget(Name);
    TDescriptor lock;
    if (!MakeDirectory(QFileInfo(target).path()) ||
        !TakeLock(target + QStringLiteral(".lock"), LockWait, lock))
        throw failure;
    // Read only once the lock is held, so that a writer who held it before is not overwritten.
    const TFileContent old = ReadContent(target);
    if (old.Outcome == roFailed || (old.Outcome == roRead && !Writable(target)))
        throw failure;
    TIniDocument fresh = TIniDocument::Parse(old.Bytes);
    // Order matters: with a DeleteKey followed by a WriteString of the same key, the key ends up
    // present.
    for (const auto& change : Pending)
        change(fresh);
    const QByteArray bytes = fresh.Serialise();
    // An equal result leaves the file untouched, and deleting from a file that does not exist
    // creates none.
    const bool unchanged = old.Outcome == roRead ? bytes == old.Bytes : bytes.isEmpty();
    if (!unchanged && !ReplaceContent(target, bytes, old.Outcome == roRead ? old.Mode : 0600))
        throw failure;
    // The copy takes on what others wrote, and the changes are dropped only now that they are on
    // disk.
    Document = std::move(fresh);
    Pending.clear();
}

void TIniFile::SetLockWait(int milliseconds) {
    // With -1, QDeadlineTimer never expires and UpdateFile waits until the lock is free.
    LockWait = milliseconds;
}
