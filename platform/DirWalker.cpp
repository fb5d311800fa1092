// Our own directory reading and the walk of a tree on one file system.
#include "platform/DirWalker.h"

#include "platform/Attributes.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <thread>
#include <unordered_set>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int DirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

QByteArray ChildPath(const QByteArray& dir, const QByteArray& name) {
    return dir.endsWith('/') ? dir + name : dir + '/' + name;
}

// The status of names[first] to names[last - 1] of the folder open as fd into recs; a name that
// vanished since the folder was read keeps an empty record.
void ReadStatus(int fd, const std::vector<QByteArray>& names, std::vector<TSearchRec>& recs,
                std::size_t first, std::size_t last, const TWriteRule& rule) {
    for (std::size_t i = first; i < last; ++i) {
        const char* name = names[i].constData();
        TEntryStatus status;
        if (GetEntryStatus(fd, name, name[0] == '.', status, &rule) != 0)
            continue;
        TSearchRec& rec = recs[i];
        rec.Attr = status.Attr;
        rec.Time = PackedFileTime(status.Target.st_mtime);
        rec.Size = S_ISREG(status.Target.st_mode) ? qint64(status.Target.st_size) : 0;
        rec.Name = names[i];
        rec.IsLink = status.IsLink;
        rec.Device = status.Own.st_dev;
        rec.Inode = status.Own.st_ino;
    }
}

// A folder with more names than this has their status read on several threads.
constexpr std::size_t ShareFrom = 4096;
constexpr std::size_t MaxReaders = 4;

// Reads the folder open as fd (which stays open) into entries; 0 or the errno.
int ReadOpenDirectory(int fd, std::vector<TSearchRec>& entries, const TNameFilter& keep) {
    entries.clear();
    const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return errno;
    DIR* dir = fdopendir(own);
    if (!dir) {
        const int error = errno;
        close(own);
        return error;
    }
    std::vector<QByteArray> names;
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) {
            error = errno;
            break;
        }
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        // A link or an entry of unknown type may be a folder; only its status tells.
        const unsigned char type = entry->d_type;
        if (keep && type != DT_DIR && type != DT_LNK && type != DT_UNKNOWN && !keep(name))
            continue;
        names.emplace_back(name);
    }
    closedir(dir);
    const TWriteRule rule = WriteRuleOf(fd);
    std::vector<TSearchRec> recs(names.size());
    const std::size_t readers =
        std::min(MaxReaders, std::max<std::size_t>(1, std::thread::hardware_concurrency()));
    if (names.size() < ShareFrom || readers == 1) {
        ReadStatus(fd, names, recs, 0, names.size(), rule);
    } else {
        std::vector<std::thread> helpers;
        const std::size_t part = (names.size() + readers - 1) / readers;
        for (std::size_t first = part; first < names.size(); first += part)
            helpers.emplace_back(ReadStatus, fd, std::cref(names), std::ref(recs), first,
                                 std::min(first + part, names.size()), std::cref(rule));
        ReadStatus(fd, names, recs, 0, part, rule);
        for (std::thread& helper : helpers)
            helper.join();
    }
    entries.reserve(recs.size());
    for (TSearchRec& rec : recs)
        if (!rec.Name.isEmpty())
            entries.push_back(std::move(rec));
    return error;
}

struct TFolderId {
    dev_t Device;
    ino_t Inode;
    bool operator==(const TFolderId&) const = default;
};

struct TFolderIdHash {
    std::size_t operator()(const TFolderId& id) const {
        return std::hash<unsigned long long>()(id.Inode) ^
               (std::hash<unsigned long long>()(id.Device) << 1);
    }
};

// One folder of the walk on the way down.
struct TLevel {
    QByteArray Path;
    QByteArray Name;
    TFolderId Id;
    int Fd = -1;
    std::vector<TSearchRec> Entries;
    std::size_t Next = 0;
};

bool IsFolder(int fd, const TFolderId& id) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == id.Device &&
           st.st_ino == id.Inode;
}

// Walks with one descriptor a level; when they run out, the upper levels give theirs back and
// are opened again by name when the walk returns to them, so no depth is too deep.
class TWalk {
public:
    explicit TWalk(TWalkVisitor& visitor)
        : Visitor(visitor)
        , Keep(visitor.KeepFilter()) {}
    ~TWalk() {
        for (TLevel& level : Levels)
            Close(level);
    }

    int Run(const QByteArray& root) {
        const int fd = open(root.constData(), DirectoryFlags);
        if (fd < 0)
            return errno;
        struct stat st {};
        fstat(fd, &st);
        Device = st.st_dev;
        TLevel top;
        top.Path = root;
        top.Id = {st.st_dev, st.st_ino};
        top.Fd = fd;
        ++OpenCount;
        Visited.insert(top.Id);
        const int error = ReadOpenDirectory(fd, top.Entries, Keep);
        if (error != 0 && top.Entries.empty()) {
            Close(top);
            return error;
        }
        Levels.push_back(std::move(top));
        if (!Visitor.FolderRead(Levels.back().Path, Levels.back().Entries))
            return 0;
        while (!Levels.empty())
            if (!Step())
                break;
        return 0;
    }

private:
    // Takes the next subfolder of the deepest level; false when the walk ends.
    bool Step() {
        TLevel& level = Levels.back();
        while (level.Next < level.Entries.size()) {
            const TSearchRec& entry = level.Entries[level.Next++];
            if (!(entry.Attr & faDirectory) || entry.IsLink || entry.Device != Device)
                continue;
            const TFolderId id{entry.Device, entry.Inode};
            if (Visited.contains(id))
                continue;
            const QByteArray path = ChildPath(level.Path, entry.Name);
            const TWalkAnswer answer = Visitor.Subfolder(path, entry);
            if (answer == waStop)
                return false;
            if (answer == waSkip)
                continue;
            Visited.insert(id);
            TLevel child;
            child.Path = path;
            child.Name = entry.Name;
            child.Id = id;
            if (!OpenChild(child))
                continue;
            Levels.push_back(std::move(child));
            return Visitor.FolderRead(Levels.back().Path, Levels.back().Entries);
        }
        Close(level);
        Levels.pop_back();
        return true;
    }

    // Opens and reads a subfolder of the deepest level; false when it cannot be read or is not
    // the folder that was listed.
    bool OpenChild(TLevel& child) {
        if (OpenCount >= MaxOpen)
            ReleaseUpper();
        const std::size_t parent = Levels.size() - 1;
        if (!Reopen(parent))
            return false;
        child.Fd = openat(Levels[parent].Fd, child.Name.constData(), DirectoryFlags | O_NOFOLLOW);
        if (child.Fd < 0)
            return false;
        ++OpenCount;
        if (!IsFolder(child.Fd, child.Id)) {
            Close(child);
            return false;
        }
        ReadOpenDirectory(child.Fd, child.Entries, Keep);
        return true;
    }

    // Gives back the descriptors of the upper levels, the top and the deepest excepted.
    void ReleaseUpper() {
        for (std::size_t i = 1; i + 1 < Levels.size() && OpenCount > MaxOpen / 2; ++i)
            Close(Levels[i]);
    }

    // Makes sure the level at index has its descriptor, opening the levels above it by name.
    bool Reopen(std::size_t index) {
        if (Levels[index].Fd >= 0)
            return true;
        if (!Reopen(index - 1))
            return false;
        const int fd = openat(Levels[index - 1].Fd, Levels[index].Name.constData(),
                              DirectoryFlags | O_NOFOLLOW);
        if (fd < 0)
            return false;
        Levels[index].Fd = fd;
        ++OpenCount;
        if (!IsFolder(fd, Levels[index].Id)) {
            Close(Levels[index]);
            return false;
        }
        // The level above has done its part in this chain.
        if (OpenCount >= MaxOpen && index > 1)
            Close(Levels[index - 1]);
        return true;
    }

    void Close(TLevel& level) {
        if (level.Fd < 0)
            return;
        close(level.Fd);
        level.Fd = -1;
        --OpenCount;
    }

    // Enough for any usual tree at one descriptor a level, few enough to leave the program its own.
    static constexpr int MaxOpen = 32;

    TWalkVisitor& Visitor;
    const TNameFilter Keep;
    dev_t Device = 0;
    std::vector<TLevel> Levels;
    std::unordered_set<TFolderId, TFolderIdHash> Visited;
    int OpenCount = 0;
};

} // namespace

std::uint32_t PackedFileTime(std::time_t time) {
    struct tm local {};
    if (!localtime_r(&time, &local))
        return 0;
    const int year = local.tm_year + 1900;
    if (year < 1980 || year > 2107)
        return 0;
    return std::uint32_t(year - 1980) << 25 | std::uint32_t(local.tm_mon + 1) << 21 |
           std::uint32_t(local.tm_mday) << 16 | std::uint32_t(local.tm_hour) << 11 |
           std::uint32_t(local.tm_min) << 5 | std::uint32_t(local.tm_sec / 2);
}

int ReadDirectory(const QByteArray& path, std::vector<TSearchRec>& entries,
                  const TNameFilter& keep) {
    entries.clear();
    const int fd = open(path.constData(), DirectoryFlags);
    if (fd < 0)
        return errno;
    const int error = ReadOpenDirectory(fd, entries, keep);
    close(fd);
    return error;
}

int WalkTree(const QByteArray& root, TWalkVisitor& visitor) {
    return TWalk(visitor).Run(root);
}
