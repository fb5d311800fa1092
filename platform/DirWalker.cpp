// Our own directory reading and the walk of a tree on one file system.
// SPDX-License-Identifier: MIT
#include "platform/DirWalker.h"

#include "platform/Attributes.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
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

bool IsFolder(int fd, const TFolderId& id) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == id.Device &&
           st.st_ino == id.Inode;
}

// A subfolder read on a helper thread before the walk comes to it.
struct TReadAhead {
    // A descriptor of its own of the folder above, closed once read.
    int ParentFd = -1;
    QByteArray Name;
    TFolderId Id{};
    // Queued, then taken by a helper, or by the walk when it came first.
    enum : int { Queued, Reading, Claimed };
    std::atomic<int> State{Queued};
    std::mutex Mutex;
    std::condition_variable Ready;
    bool Done = false;
    // The walk waits for it, so it is to be woken.
    bool Waited = false;
    // The folder opened was the one listed, and these are its entries.
    bool Read = false;
    std::vector<TSearchRec> Entries;
};

// Helper threads that read subfolders ahead of the walk, which reads the names of a folder and
// the status of every entry; the walk itself still opens each folder it enters and checks it.
class TReadAheadPool {
public:
    explicit TReadAheadPool(const TNameFilter& keep)
        : Keep(keep) {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned count = std::min(3u, cores > 1 ? cores - 1 : 0u);
        for (unsigned i = 0; i < count; ++i)
            Threads.emplace_back([this] { Serve(); });
    }
    ~TReadAheadPool() {
        {
            const std::lock_guard lock(Mutex);
            Shut = true;
        }
        Work.notify_all();
        for (std::thread& thread : Threads)
            thread.join();
        for (const std::shared_ptr<TReadAhead>& job : Queue)
            close(job->ParentFd);
    }

    // Null when no helper is free to take more.
    std::shared_ptr<TReadAhead> Submit(int parentFd, const QByteArray& name, const TFolderId& id) {
        const std::lock_guard lock(Mutex);
        if (Threads.empty() || Pending >= MaxPending)
            return nullptr;
        const int own = fcntl(parentFd, F_DUPFD_CLOEXEC, 0);
        if (own < 0)
            return nullptr;
        auto job = std::make_shared<TReadAhead>();
        job->ParentFd = own;
        job->Name = name;
        job->Id = id;
        Queue.push_back(job);
        ++Pending;
        Work.notify_one();
        return job;
    }

    // Waits for job when a helper is reading it; true with its entries when it read the folder
    // listed. A job no helper has begun is left to the walk, which reads it at once itself.
    static bool Take(TReadAhead& job, std::vector<TSearchRec>& entries) {
        int queued = TReadAhead::Queued;
        if (job.State.compare_exchange_strong(queued, TReadAhead::Claimed))
            return false;
        std::unique_lock lock(job.Mutex);
        job.Waited = true;
        job.Ready.wait(lock, [&] { return job.Done; });
        entries = std::move(job.Entries);
        return job.Read;
    }

private:
    void Serve() {
        for (;;) {
            std::shared_ptr<TReadAhead> job;
            {
                std::unique_lock lock(Mutex);
                Work.wait(lock, [&] { return Shut || !Queue.empty(); });
                if (Shut)
                    return;
                job = std::move(Queue.front());
                Queue.pop_front();
                --Pending;
            }
            int queued = TReadAhead::Queued;
            if (!job->State.compare_exchange_strong(queued, TReadAhead::Reading)) {
                close(job->ParentFd);
                continue;
            }
            std::vector<TSearchRec> entries;
            bool read = false;
            const int fd = openat(job->ParentFd, job->Name.constData(), DirectoryFlags | O_NOFOLLOW);
            close(job->ParentFd);
            if (fd >= 0) {
                read = IsFolder(fd, job->Id);
                if (read)
                    ReadOpenDirectory(fd, entries, Keep);
                close(fd);
            }
            const std::lock_guard lock(job->Mutex);
            job->Entries = std::move(entries);
            job->Read = read;
            job->Done = true;
            if (job->Waited)
                job->Ready.notify_all();
        }
    }

    // Folders read ahead at most, which bounds the descriptors and the memory they hold.
    static constexpr int MaxPending = 16;

    const TNameFilter Keep;
    std::mutex Mutex;
    std::condition_variable Work;
    std::deque<std::shared_ptr<TReadAhead>> Queue;
    std::vector<std::thread> Threads;
    int Pending = 0;
    bool Shut = false;
};

// One folder of the walk on the way down.
struct TLevel {
    QByteArray Path;
    QByteArray Name;
    TFolderId Id;
    int Fd = -1;
    std::vector<TSearchRec> Entries;
    std::size_t Next = 0;
    // Subfolders read ahead, by their index in Entries, and the index the reading ahead is at.
    std::deque<std::pair<std::size_t, std::shared_ptr<TReadAhead>>> Ahead;
    std::size_t AheadNext = 0;
};

// Walks with one descriptor a level; when they run out, the upper levels give theirs back and
// are opened again by name when the walk returns to them, so no depth is too deep.
class TWalk {
public:
    explicit TWalk(TWalkVisitor& visitor)
        : Visitor(visitor)
        , Keep(visitor.KeepFilter())
        , Pool(Keep) {}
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
        ReadAhead(Levels.back());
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
            const std::size_t index = level.Next++;
            std::shared_ptr<TReadAhead> ahead;
            if (!level.Ahead.empty() && level.Ahead.front().first == index) {
                ahead = std::move(level.Ahead.front().second);
                level.Ahead.pop_front();
            }
            const TSearchRec& entry = level.Entries[index];
            if (!Candidate(entry))
                continue;
            const TFolderId id{entry.Device, entry.Inode};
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
            if (!OpenChild(child, ahead.get()))
                continue;
            ReadAhead(level);
            Levels.push_back(std::move(child));
            ReadAhead(Levels.back());
            return Visitor.FolderRead(Levels.back().Path, Levels.back().Entries);
        }
        Close(level);
        Levels.pop_back();
        return true;
    }

    // A subfolder the walk may enter: on the same file system, no link, not yet entered, and
    // not one the visitor surely leaves out.
    bool Candidate(const TSearchRec& entry) const {
        return (entry.Attr & faDirectory) && !entry.IsLink && entry.Device == Device &&
               !Visited.contains({entry.Device, entry.Inode}) && Visitor.MayEnter(entry);
    }

    // Hands the next few subfolders of level to the helpers, while its descriptor is open.
    void ReadAhead(TLevel& level) {
        if (level.Fd < 0)
            return;
        while (level.Ahead.size() < AheadPerLevel && level.AheadNext < level.Entries.size()) {
            const std::size_t index = level.AheadNext;
            const TSearchRec& entry = level.Entries[index];
            if (index < level.Next || !Candidate(entry)) {
                ++level.AheadNext;
                continue;
            }
            auto job = Pool.Submit(level.Fd, entry.Name, {entry.Device, entry.Inode});
            if (!job)
                return;
            ++level.AheadNext;
            level.Ahead.emplace_back(index, std::move(job));
        }
    }

    // Opens and reads a subfolder of the deepest level, taking the entries read ahead when
    // there are; false when it cannot be read or is not the folder that was listed.
    bool OpenChild(TLevel& child, TReadAhead* ahead) {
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
        if (!ahead || !TReadAheadPool::Take(*ahead, child.Entries))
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
    static constexpr std::size_t AheadPerLevel = 4;

    TWalkVisitor& Visitor;
    const TNameFilter Keep;
    TReadAheadPool Pool;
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
