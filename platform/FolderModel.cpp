// The file list's model: listing a folder or a tree on a worker thread, and the drive routines.
// SPDX-License-Identifier: MIT
#include "platform/FolderModel.h"

#include "platform/Attributes.h"
#include "platform/ExceptionReporter.h"
#include "platform/FileMask.h"
#include "platform/FileNames.h"
#include "platform/ListItems.h"
#include "platform/MountTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QMetaMethod>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder last listed on each file system, as DOS remembered a current directory per drive.
QHash<QString, QString>& LastListed() {
    static QHash<QString, QString> folders;
    return folders;
}

// A folder that can be changed to, as chdir would allow it: 0 or a DOS code.
int CheckFolder(const QString& path) {
    const QByteArray name = FileNameToBytes(path);
    struct stat st {};
    if (stat(name.constData(), &st) != 0)
        return DosErrorFromErrno(errno, true);
    if (!S_ISDIR(st.st_mode))
        return DosErrorFromErrno(ENOTDIR, true);
    if (access(name.constData(), X_OK) != 0)
        return DosErrorFromErrno(errno, true);
    return 0;
}

bool FolderOpens(const QByteArray& path) {
    const int fd = open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

QStringList MaskList(const QString& masks) {
    QStringList list;
    for (int k = 1; k <= 255; ++k) {
        const QString mask = GetListItem(masks, std::uint8_t(k), QString());
        if (mask.isEmpty())
            break;
        list += mask;
    }
    return list;
}

QString LabelText(const TDrive& drive, TTextCase textCase) {
    if (drive.Label.isEmpty())
        return QStringLiteral(":");
    return QStringLiteral(": [") + CaseOf(drive.Label, textCase) + u']';
}

QString NetText(const TDrive& drive, TTextCase textCase) {
    if (drive.NetName.isEmpty())
        return LabelText(drive, textCase);
    return QStringLiteral(": ") + CaseOf(drive.NetName, textCase);
}

// The text after a drive's mount point, and its icon, by its kind.
std::pair<QString, std::uint8_t> DriveSuffix(const TDrive& drive, TTextCase textCase) {
    switch (drive.Kind) {
    case dkRemovable:
        return {QStringLiteral(":"), 1};
    case dkFixed:
        return {NetText(drive, textCase), 2};
    case dkNetwork:
        return {NetText(drive, textCase), 3};
    case dkCDROM:
        return {QStringLiteral(":"), 4};
    case dkRAMDisk:
        return {LabelText(drive, textCase), 5};
    case dkNone:
        break;
    }
    return {QString(), 0};
}

// A task ending within this time has its result before any event runs, so a small folder lists
// at once, as it did on one thread.
constexpr auto ShortTask = std::chrono::milliseconds(20);
// Listings of at least this many entries give back the memory they used on the way.
constexpr std::size_t TrimFrom = 1 << 16;
// The longest run of listing work between two turns of the event loop.
constexpr qint64 SliceMs = 8;

// What step tells RunBeside.
enum TStepState { ssOver, ssMore, ssWaiting };

// Runs work on a worker thread while this thread runs step, and between steps its events with
// flags, until step is over and work has ended. step and the events never run at the same time
// as another step: a step that runs an event loop of its own is not entered again.
void RunBeside(const std::function<void()>& work, const std::function<TStepState()>& step,
               QEventLoop::ProcessEventsFlags flags) {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        done = true;
        ended.notify_all();
    });
    const auto workDone = [&] {
        const std::lock_guard lock(mutex);
        return done;
    };
    const auto start = std::chrono::steady_clock::now();
    {
        std::unique_lock lock(mutex);
        ended.wait_for(lock, ShortTask, [&] { return done; });
    }
    TStepState state = ssMore;
    while (state == ssMore && workDone() && std::chrono::steady_clock::now() - start < ShortTask)
        state = step();
    if (state != ssOver) {
        QEventLoop loop;
        QTimer tick;
        bool stepping = false;
        tick.callOnTimeout([&] {
            // A step waiting in an event loop of its own is left to finish first.
            if (stepping) {
                tick.setInterval(10);
                return;
            }
            if (state != ssOver) {
                stepping = true;
                state = step();
                stepping = false;
            }
            if (state == ssOver && workDone())
                loop.quit();
            else
                tick.setInterval(state == ssMore ? 0 : 1);
        });
        tick.start(0);
        loop.exec(flags);
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

// One piece of a walk as the worker hands it over: a subfolder offered before it is entered, or
// what one folder holds.
struct TBatch {
    bool Enter = false;
    // The folder read, or the subfolder's full name.
    QString Path;
    // The subfolder.
    TSearchRec Rec;
    // Added as they are: the folder entries of a plain listing.
    std::vector<TFileEntry> Fixed;
    // The files, each with its record when AddFile is to be asked about it.
    std::vector<TFileEntry> Files;
    std::vector<TSearchRec> Recs;
    // The negated DOS code of a failed read, and whether the folder could not even be opened.
    std::int16_t Error = 0;
    bool OpenFailed = false;
};

// Hands batches from the worker to this thread in the order of the walk. The worker waits while
// much is waiting or while the progress is paused, so a stop question holds the walk.
class TBatchQueue {
public:
    // false once the queue is closed: the walk is to end.
    bool Push(TBatch batch) {
        std::unique_lock lock(Mutex);
        Waiting = true;
        Room.wait(lock, [&] { return Shut || (!Paused && Held < MaxHeld); });
        Waiting = false;
        if (Shut)
            return false;
        Held += batch.Files.size() + batch.Fixed.size() + 1;
        Items.push_back(std::move(batch));
        return true;
    }
    bool Pop(TBatch& batch) {
        const std::lock_guard lock(Mutex);
        if (Items.empty())
            return false;
        batch = std::move(Items.front());
        Items.pop_front();
        Held -= batch.Files.size() + batch.Fixed.size() + 1;
        // Waking the worker costs more than most batches: only one that waits is woken.
        if (Waiting)
            Room.notify_all();
        return true;
    }
    void Finish() {
        const std::lock_guard lock(Mutex);
        Done = true;
    }
    // Done and emptied.
    bool Finished() {
        const std::lock_guard lock(Mutex);
        return Done && Items.empty();
    }
    void Close() {
        const std::lock_guard lock(Mutex);
        Shut = true;
        Room.notify_all();
    }
    void SetPaused(bool paused) {
        const std::lock_guard lock(Mutex);
        Paused = paused;
        Room.notify_all();
    }

private:
    // Entries a worker may read ahead of what this thread has taken.
    static constexpr std::size_t MaxHeld = 1 << 16;

    std::mutex Mutex;
    std::condition_variable Room;
    std::deque<TBatch> Items;
    std::size_t Held = 0;
    bool Done = false;
    bool Shut = false;
    bool Paused = false;
    bool Waiting = false;
};

// The worker's part: reads, filters by the masks and the hidden rule, and makes the entries.
class TReader : public TWalkVisitor {
public:
    TReader(const TFolderModel& model, TBatchQueue& queue, bool ask)
        : Queue(queue)
        , Groups(ExtensionGroups())
        , ShowSystem(model.ShowSystemFiles())
        , Tree(model.SearchMode() == smSubDirectories)
        , Ask(ask) {
        for (const QString& mask : MaskList(model.FileMask()))
            Masks.emplace_back(mask);
        Everything = std::any_of(Masks.begin(), Masks.end(),
                                 [](const TFileMask& mask) { return mask.MatchesEverything(); });
    }

    void ReadFolder(const QByteArray& dir, bool folders, bool files) {
        WantFiles = files;
        std::vector<TSearchRec> recs;
        const int error = ReadDirectory(dir, recs, KeepFilter());
        TBatch batch;
        batch.Path = FileNameFromBytes(dir);
        if (folders)
            for (const TSearchRec& rec : recs)
                if ((rec.Attr & faDirectory) && !Hidden(rec))
                    batch.Fixed.push_back({ekDirectory, 8, rec.Attr, rec.Time, rec.Size,
                                           FileNameFromBytes(rec.Name)});
        if (error != 0) {
            batch.Error = std::int16_t(-DosErrorFromErrno(error, true));
            // A folder that failed part-way was opened; only one that cannot be opened is no place.
            batch.OpenFailed = recs.empty() && !FolderOpens(dir);
        } else if (files) {
            FilesOf(batch, recs);
        }
        Queue.Push(std::move(batch));
    }

    void Walk(const QByteArray& root) {
        WantFiles = true;
        const int error = WalkTree(root, *this);
        if (error != 0) {
            TBatch batch;
            batch.Path = FileNameFromBytes(root);
            batch.Error = std::int16_t(-DosErrorFromErrno(error, true));
            batch.OpenFailed = true;
            Queue.Push(std::move(batch));
        }
    }

    bool FolderRead(const QByteArray& path, const std::vector<TSearchRec>& recs) override {
        TBatch batch;
        batch.Path = FileNameFromBytes(path);
        FilesOf(batch, recs);
        return Queue.Push(std::move(batch));
    }

    TWalkAnswer Subfolder(const QByteArray& path, const TSearchRec& rec) override {
        if (Hidden(rec))
            return waSkip;
        TBatch batch;
        batch.Enter = true;
        batch.Path = FileNameFromBytes(path);
        batch.Rec = rec;
        return Queue.Push(std::move(batch)) ? waEnter : waStop;
    }

    bool MayEnter(const TSearchRec& rec) const override { return !Hidden(rec); }

    // Files that the masks or the hidden rule leave out are not even looked at.
    TNameFilter KeepFilter() const override {
        return [this](const char* name) {
            if (!WantFiles || (name[0] == '.' && !ShowSystem))
                return false;
            return Everything || MatchesAny(FileNameFromBytes(QByteArray(name)));
        };
    }

private:
    bool Hidden(const TSearchRec& rec) const {
        return !ShowSystem && (rec.Attr & (faHidden | faSystem));
    }

    void FilesOf(TBatch& batch, const std::vector<TSearchRec>& recs) {
        for (const TSearchRec& rec : recs) {
            if ((rec.Attr & (faDirectory | faVolumeID)) || Hidden(rec))
                continue;
            const QString name = FileNameFromBytes(rec.Name);
            if (!MatchesAny(name))
                continue;
            batch.Files.push_back({ekFile, IconOf(name), rec.Attr, rec.Time, rec.Size,
                                   Tree ? JoinPath(batch.Path, name) : name});
            if (Ask)
                batch.Recs.push_back(rec);
        }
    }

    // A large folder holds few extensions: each is looked up in the groups once.
    std::uint8_t IconOf(const QString& name) {
        const QString extension = IconExtension(name);
        const auto known = Icons.constFind(extension);
        if (known != Icons.constEnd())
            return *known;
        const std::uint8_t icon = GroupIcon(Groups.IndexOfPart(extension));
        Icons.insert(extension, icon);
        return icon;
    }

    bool MatchesAny(const QString& name) const {
        return std::any_of(Masks.begin(), Masks.end(),
                           [&](const TFileMask& mask) { return mask.Matches(name); });
    }

    TBatchQueue& Queue;
    const TExtStringList Groups;
    const bool ShowSystem;
    const bool Tree;
    const bool Ask;
    bool WantFiles = false;
    bool Everything = false;
    std::vector<TFileMask> Masks;
    QHash<QString, std::uint8_t> Icons;
};

} // namespace

// This thread's part of one listing: takes the worker's batches in order, raises AddFile, and
// keeps the entries and the listing's code.
class TListing {
public:
    explicit TListing(TFolderModel& model)
        : Model(model)
        , Ask(model.isSignalConnected(QMetaMethod::fromSignal(&TFolderModel::AddFile)))
        , Generation(model.FGeneration) {}

    void Add(std::uint8_t kind, const QString& name, std::uint8_t icon,
             const QString& target = QString()) {
        Entries.push_back({kind, icon, 0, 0, 0, name});
        if (!target.isEmpty())
            Targets.insert(name, target);
    }

    // Reads the folder, or walks the tree, of the model.
    void Run() {
        const bool tree = Model.SearchMode() == smSubDirectories;
        const TListDetails details = Model.ListDetails();
        const bool folders = !tree && details.Contains(ldDirectories);
        const bool files = details.Contains(ldFiles);
        if (!folders && !files)
            return;
        const QByteArray dir = FileNameToBytes(Model.Directory());
        TReader reader(Model, Queue, Ask);
        RunBeside(
            [&] {
                if (tree)
                    reader.Walk(dir);
                else
                    reader.ReadFolder(dir, folders, files);
                Queue.Finish();
            },
            [&] { return Step(); },
            tree ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        if (Failure)
            std::rethrow_exception(Failure);
    }

    bool Superseded() const { return Model.FGeneration != Generation; }

    TFolderModel& Model;
    std::vector<TFileEntry> Entries;
    QHash<QString, QString> Targets;
    std::int16_t Code = 0;
    bool OpenFailed = false;

private:
    TStepState Step() {
        if (Ended())
            return End();
        QElapsedTimer slice;
        slice.start();
        try {
            for (;;) {
                if (Waiting())
                    return ssWaiting;
                if (!Holding) {
                    if (!Queue.Pop(Current))
                        return Queue.Finished() ? ssOver : ssWaiting;
                    Holding = true;
                    Next = 0;
                    Started = false;
                }
                if (!Take(slice))
                    return Ended() ? End() : ssMore;
                Holding = false;
                if (Ended())
                    return End();
                if (slice.elapsed() >= SliceMs)
                    return ssMore;
            }
        } catch (...) {
            Failure = std::current_exception();
            return End();
        }
    }

    TStepState End() {
        Queue.Close();
        return ssOver;
    }

    // A stop asked for through the progress ends the walk as a handler's -1000 would.
    bool Ended() {
        const TProgress* progress = Model.FProgress;
        if (progress && progress->StopRequested() && Code == 0)
            Code = StoppedCode;
        return Code != 0 || Superseded() || Failure;
    }

    // While the progress is paused the worker waits too.
    bool Waiting() {
        const TProgress* progress = Model.FProgress;
        const bool paused = progress && progress->Paused();
        Queue.SetPaused(paused);
        return paused;
    }

    bool Skipped(const QString& path) {
        if (Skipping.isEmpty())
            return false;
        // The walk is depth first: a subtree's batches follow one another.
        if (path == Skipping || path.startsWith(Skipping + u'/'))
            return true;
        Skipping.clear();
        return false;
    }

    // Takes what it can of the current batch within the slice; false when time ran out first
    // or the listing is to stop.
    bool Take(const QElapsedTimer& slice) {
        TBatch& batch = Current;
        if (Skipped(batch.Path))
            return true;
        if (batch.Enter) {
            bool ok = true;
            if (Ask)
                Q_EMIT Model.AddFile(batch.Rec, batch.Path, ok, Code);
            if (!ok)
                Skipping = batch.Path;
            return !Ended();
        }
        if (!Started) {
            Started = true;
            // Growing by a large batch at once spares moving every entry again and again.
            const std::size_t needed = Entries.size() + batch.Fixed.size() + batch.Files.size();
            if (needed > Entries.capacity())
                Entries.reserve(std::max(needed, 2 * Entries.capacity()));
            std::move(batch.Fixed.begin(), batch.Fixed.end(), std::back_inserter(Entries));
            if (batch.Error != 0) {
                Code = batch.Error;
                OpenFailed = batch.OpenFailed;
                return false;
            }
        }
        const bool ask = !batch.Recs.empty();
        while (Next < batch.Files.size()) {
            bool ok = true;
            if (ask) {
                TSearchRec rec = batch.Recs[Next];
                Q_EMIT Model.AddFile(rec, batch.Path, ok, Code);
                if (Superseded())
                    return false;
            }
            if (ok)
                Entries.push_back(std::move(batch.Files[Next]));
            ++Next;
            if (ask && (Ended() || Waiting()))
                return false;
            if ((Next & 255) == 0 && slice.elapsed() >= SliceMs)
                return false;
        }
        return true;
    }

    const bool Ask;
    const quint64 Generation;
    TBatchQueue Queue;
    TBatch Current;
    bool Holding = false;
    bool Started = false;
    std::size_t Next = 0;
    QString Skipping;
    std::exception_ptr Failure;
};

std::uint8_t GetDriveKind(const QString& mountPoint) {
    return DriveAt(mountPoint).Kind;
}

bool IsCDROMDrive(const QString& mountPoint) {
    return GetDriveKind(mountPoint) == dkCDROM;
}

bool IsRAMDrive(const QString& mountPoint) {
    return GetDriveKind(mountPoint) == dkRAMDisk;
}

QString GetVolumeLabel(const QString& mountPoint) {
    return DriveAt(mountPoint).Label;
}

QString DriveLabelText(const QString& mountPoint, TTextCase textCase) {
    return LabelText(DriveAt(mountPoint), textCase);
}

QString DriveNetText(const QString& mountPoint, TTextCase textCase) {
    return NetText(DriveAt(mountPoint), textCase);
}

QStringList DriveMountPoints() {
    QStringList points;
    for (const TDrive& drive : ReadDrives(ReadMountTable()))
        points += drive.MountPoint;
    return points;
}

QString CaseOf(const QString& text, TTextCase textCase) {
    return textCase == tcLowerCase ? text.toLower() : text;
}

QString ShownText(const TFileEntry& entry, TTextCase textCase) {
    return entry.Kind == ekNewFile ? entry.Name : CaseOf(entry.Name, textCase);
}

void RunAside(const std::function<void()>& work) {
    RunBeside(
        work, [] { return ssOver; }, QEventLoop::ExcludeUserInputEvents);
}

TFolderModel::TFolderModel(QObject* parent)
    : QAbstractListModel(parent) {}

TFolderModel::~TFolderModel() = default;

int TFolderModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

QVariant TFolderModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if ((role == Qt::AccessibleTextRole || role == Qt::AccessibleDescriptionRole) &&
        FAccessibleText)
        return FAccessibleText(index.row(), role);
    return role == Qt::DisplayRole ? QVariant(ShownName(index.row())) : QVariant();
}

QString TFolderModel::Resolved(const QString& dir) const {
    // Relative names are taken from the listed folder, never from the process's.
    if (dir.startsWith(u'/'))
        return QDir::cleanPath(dir);
    return FDirectory.isEmpty() || dir.isEmpty() ? QString()
                                                 : QDir::cleanPath(FDirectory + u'/' + dir);
}

void TFolderModel::StoreDirectory(const QString& dir) {
    if (!dir.isEmpty())
        FDirectory = Resolved(dir);
}

QString TFolderModel::ItemPath(int index) const {
    const TFileEntry& entry = Entry(index);
    if (entry.Kind == ekDrive || entry.Kind == ekRoot)
        return FTargets.value(entry.Name);
    if (FSearchMode == smNormal && (entry.Kind == ekDirectory || entry.Kind == ekFile))
        return JoinPath(FDirectory, entry.Name);
    return entry.Name;
}

QString TFolderModel::ShownName(int index) const {
    return ShownText(Entry(index), FTextCase);
}

void TFolderModel::SetSortBy(TFileListSortTypes sortBy) {
    FSortBy = sortBy;
    Q_EMIT layoutAboutToBeChanged();
    const std::vector<int> rows = SortedOrder(FEntries, FSortBy, FListOrder);
    std::vector<TFileEntry> sorted;
    sorted.reserve(FEntries.size());
    std::vector<int> newRow(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        newRow[std::size_t(rows[i])] = int(i);
        sorted.push_back(std::move(FEntries[std::size_t(rows[i])]));
    }
    FEntries = std::move(sorted);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to += this->index(newRow[std::size_t(index.row())]);
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged();
}

void TFolderModel::Replace(std::vector<TFileEntry> entries) {
    beginResetModel();
    std::swap(FEntries, entries);
    endResetModel();
    // Freeing a large listing, and giving back what reading and ordering the new one used, is
    // done beside the event loop.
    if (entries.size() >= TrimFrom || FEntries.size() >= TrimFrom)
        RunAside([&entries] {
            std::vector<TFileEntry>().swap(entries);
            malloc_trim(0);
        });
}

bool TFolderModel::List(const QString& newDir) {
    if (newDir.isEmpty())
        return true;
    const quint64 generation = ++FGeneration;
    std::exception_ptr failure;
    bool opened = true;

    const QString resolved = Resolved(newDir);
    int changeCode = 0;
    if (resolved.isEmpty())
        changeCode = 3;
    else if (!FShowSystemFiles && (GetDirAttr(resolved) & (faHidden | faSystem)))
        changeCode = 3;
    else
        changeCode = CheckFolder(resolved);
    if (changeCode == 0)
        FDirectory = resolved;
    else
        opened = false;

    TListing listing(*this);
    bool searching = false;
    const QList<TMountEntry> mounts = ReadMountTable();
    try {
        if (!FDirectory.isEmpty()) {
            const QString mountPoint = MountPointOf(FDirectory, mounts);
            if (changeCode == 0)
                LastListed().insert(mountPoint, FDirectory);
            if (FListDetails.Contains(ldNewFile))
                listing.Add(ekNewFile, QStringLiteral("NEW"), icBlankPage);
            if (FListDetails.Contains(ldDrives))
                for (const TDrive& drive : ReadDrives(mounts)) {
                    const auto [suffix, icon] = DriveSuffix(drive, FTextCase);
                    listing.Add(ekDrive, drive.MountPoint + suffix, icon,
                                LastListed().value(drive.MountPoint, drive.MountPoint));
                }
            // A mount point is a folder of one tree: only "/" has no way up, and the root entry
            // of a mount point leads to the root of the drive that holds it.
            if (FListDetails.Contains(ldSystemDirectories) && FDirectory != u'/') {
                const QString root = FDirectory == mountPoint
                                         ? MountPointOf(ExtractDir(FDirectory), mounts)
                                         : mountPoint;
                listing.Add(ekRoot, QStringLiteral("/"), 6, root);
                listing.Add(ekParent, QStringLiteral(".."), 7);
            }
            searching = true;
            Q_EMIT SearchBegin();
            listing.Run();
            if (listing.OpenFailed)
                opened = false;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (searching)
        Q_EMIT SearchEnd();
    // A handler that started another listing meanwhile leaves its entries standing.
    if (generation == FGeneration) {
        std::vector<TFileEntry> entries = std::move(listing.Entries);
        try {
            const qsizetype shared =
                FSearchMode == smSubDirectories ? JoinPath(FDirectory, QString()).size() : 0;
            RunAside([&entries, sortBy = FSortBy, order = FListOrder, shared] {
                SortEntries(entries, sortBy, order, shared);
            });
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        // The order was made while events ran, which may have started another listing.
        if (generation == FGeneration) {
            FListCount = 0;
            FListSize = 0;
            for (const TFileEntry& entry : entries)
                if (entry.Kind == ekDirectory || entry.Kind == ekFile) {
                    ++FListCount;
                    FListSize += entry.Size;
                }
            FTargets = std::move(listing.Targets);
            Replace(std::move(entries));
            FLastError = std::int16_t(changeCode != 0 ? changeCode : listing.Code);
        }
    }
    if (generation != FGeneration)
        opened = true;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (...) {
            ReportCaughtException();
        }
    }
    return opened;
}
