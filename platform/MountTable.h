// The mounted file systems, read from the mount table, the block devices' removable flags and
// the label links without touching any mounted file system, so a dead network mount never blocks.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// Where the three tables are read; tests point them at fixtures.
struct TDrivePlaces {
    QString MountInfo = QStringLiteral("/proc/self/mountinfo");
    QString SysBlock = QStringLiteral("/sys/block");
    QString ByLabel = QStringLiteral("/dev/disk/by-label");
};

void SetDrivePlaces(const TDrivePlaces& places);
const TDrivePlaces& DrivePlaces();

// Drive kinds: the codes of the original platform's drive types and the two added to them.
enum TDriveKind : std::uint8_t {
    dkNone = 0,
    dkRemovable = 2,
    dkFixed = 3,
    dkNetwork = 4,
    dkCDROM = 5,
    dkRAMDisk = 6,
};

struct TMountEntry {
    QString MountPoint;
    QString Source;
    QString FsType;
    unsigned Major = 0;
    unsigned Minor = 0;
};

// The visible mounts, in mount-table order; a mount point mounted over keeps its last mount.
QList<TMountEntry> ReadMountTable();

// The mount table's lines, as they stand; unreadable lines are left out.
QList<TMountEntry> ParseMountInfo(const QByteArray& text);

// A drive: a mount that a user browses, with its kind, its label and, on the network, its source.
struct TDrive {
    QString MountPoint;
    TDriveKind Kind = dkNone;
    QString Label;
    QString NetName;
};

// The drives among the mounts of ReadMountTable, in their order.
QList<TDrive> ReadDrives(const QList<TMountEntry>& mounts);

// The drive mounted at mountPoint; Kind dkNone when there is none.
TDrive DriveAt(const QString& mountPoint);

// The mount point of the file system that holds an absolute, clean path, by the mount table
// alone ("/" when nothing else fits).
QString MountPointOf(const QString& path, const QList<TMountEntry>& mounts);
