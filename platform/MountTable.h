// The mounted file systems, read from the mount table, the block devices' removable flags and
// the label links without touching any mounted file system, so a dead network mount never blocks.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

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

// What kind of drive a mount is; dkNone for pseudo file systems and system mounts.
TDriveKind MountDriveKind(const TMountEntry& mount);

// The volume label of a mount's device, or empty.
QString MountLabel(const TMountEntry& mount);

// The mount point of the file system that holds an absolute, clean path, by the mount table
// alone ("/" when nothing else fits).
QString MountPointOf(const QString& path);
