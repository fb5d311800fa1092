// The file list's model on Qt Core alone: what one listing of a folder or a tree holds, how it is
// read on a worker thread and ordered, and the drive information routines it lists drives with.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DirWalker.h"
#include "platform/EnumSet.h"
#include "platform/FileEntry.h"
#include "platform/Progress.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <vector>

enum TListDetailItems : std::uint8_t {
    ldDrives,
    ldSystemDirectories,
    ldDirectories,
    ldFiles,
    ldNewFile
};
enum TTextCase : std::uint8_t { tcLowerCase, tcUpperCase };
enum TSearchModeTypes : std::uint8_t { smNormal, smSubDirectories };

using TListDetails = TEnumSet<TListDetailItems>;

// The drive routines, with a mount point where the original platform had a drive letter.
// Texts follow textCase: as they are on the system with tcUpperCase, in lower case otherwise.
std::uint8_t GetDriveKind(const QString& mountPoint);
bool IsCDROMDrive(const QString& mountPoint);
bool IsRAMDrive(const QString& mountPoint);
QString GetVolumeLabel(const QString& mountPoint);
// ":" or ": [LABEL]".
QString DriveLabelText(const QString& mountPoint, TTextCase textCase);
// ": " and the network name of a network mount, else DriveLabelText.
QString DriveNetText(const QString& mountPoint, TTextCase textCase);
// The mount points of the drives, in mount-table order.
QStringList DriveMountPoints();

// text as shown with textCase.
QString CaseOf(const QString& text, TTextCase textCase);
// An entry's name as the list shows it: in textCase, but a new file's caption as it stands.
QString ShownText(const TFileEntry& entry, TTextCase textCase);

// Runs work on a worker thread while this thread runs its events other than input; work that
// ends within a few milliseconds is done before any event runs. An exception passes on.
void RunAside(const std::function<void()>& work);

// One row an entry, in list order. The options only store; List reads the disk with them and
// SetSortBy reorders what is there. Folders are read on a worker thread while this thread runs
// its events (input too only in a tree search, where the caller disables its window), and the
// listing events are raised here, on this object's thread, in the order of the walk.
class TFolderModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TFolderModel(QObject* parent = nullptr);
    ~TFolderModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The shown name, and for screen readers what SetAccessibleText says.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Qt::AccessibleTextRole and Qt::AccessibleDescriptionRole of an entry: the view that draws
    // the entries knows what it shows of them.
    using TAccessibleText = std::function<QString(int index, int role)>;
    void SetAccessibleText(TAccessibleText text) { FAccessibleText = std::move(text); }

    QString Directory() const { return FDirectory; }
    // Stores dir resolved against the listed folder, without listing.
    void StoreDirectory(const QString& dir);
    QString FileMask() const { return FFileMask; }
    void SetFileMask(const QString& mask) { FFileMask = mask; }
    TFileListOrder ListOrder() const { return FListOrder; }
    void SetListOrder(TFileListOrder order) { FListOrder = order; }
    TFileListSortTypes SortBy() const { return FSortBy; }
    // Re-keys and reorders the entries, the persistent indexes moving with them.
    void SetSortBy(TFileListSortTypes sortBy);
    bool ShowSystemFiles() const { return FShowSystemFiles; }
    void SetShowSystemFiles(bool show) { FShowSystemFiles = show; }
    TTextCase TextCase() const { return FTextCase; }
    void SetTextCase(TTextCase textCase) { FTextCase = textCase; }
    TListDetails ListDetails() const { return FListDetails; }
    void SetListDetails(TListDetails details) { FListDetails = details; }
    TSearchModeTypes SearchMode() const { return FSearchMode; }
    void SetSearchMode(TSearchModeTypes mode) { FSearchMode = mode; }
    // The progress a tree search reports to and obeys; it may be handed over in SearchBegin.
    void SetProgress(TProgress* progress) { FProgress = progress; }

    // Lists newDir (relative names taken from Directory): returns false when the folder could not
    // be opened, when the list shows the folder it stood in before.
    bool List(const QString& newDir);
    // Counts listings; one that started during another supersedes it.
    quint64 Generation() const { return FGeneration; }
    void SetLastError(std::int16_t code) { FLastError = code; }
    std::int16_t LastError() const { return FLastError; }
    qint64 ListCount() const { return FListCount; }
    qint64 ListSize() const { return FListSize; }

    int Count() const { return int(FEntries.size()); }
    const TFileEntry& Entry(int index) const { return FEntries.at(std::size_t(index)); }
    const std::vector<TFileEntry>& Entries() const { return FEntries; }
    // The real name: the shown text of a drive, "/" for the root entry, ".." for the parent.
    QString ItemName(int index) const { return Entry(index).Name; }
    // Folders and files: the full name; drives and the root entry: the folder they open.
    QString ItemPath(int index) const;
    // The name as shown, in the case of TextCase; "NEW" keeps its own.
    QString ShownName(int index) const;

Q_SIGNALS:
    // Around the reading of folders and files of every listing; SearchEnd also after a failure.
    void SearchBegin();
    void SearchEnd();
    // For every file before it is added (path: the folder read), and in a tree search for every
    // subfolder before it is entered (path: its full name). ok arrives true: false skips the
    // file or the subtree. error arrives 0: any other value stops the listing and becomes
    // LastError.
    void AddFile(TSearchRec& rec, const QString& path, bool& ok, std::int16_t& error);

private:
    friend class TListing;

    // dir as a clean full name, relative names taken from Directory; empty when it has none.
    QString Resolved(const QString& dir) const;
    void Replace(std::vector<TFileEntry> entries);

    QString FDirectory;
    QString FFileMask = QStringLiteral("*.*");
    TFileListOrder FListOrder = flNormal;
    TFileListSortTypes FSortBy = sbName;
    bool FShowSystemFiles = false;
    TTextCase FTextCase = tcUpperCase;
    TListDetails FListDetails{ldDrives, ldSystemDirectories, ldDirectories, ldFiles};
    TSearchModeTypes FSearchMode = smNormal;
    TAccessibleText FAccessibleText;
    QPointer<TProgress> FProgress;
    std::vector<TFileEntry> FEntries;
    // What the drive and root entries open, by their names, so that entries carry no more
    // than their own data.
    QHash<QString, QString> FTargets;
    std::int16_t FLastError = 0;
    qint64 FListCount = 0;
    qint64 FListSize = 0;
    quint64 FGeneration = 0;
};
