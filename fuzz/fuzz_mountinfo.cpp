// libFuzzer target: arbitrary bytes as the mount table, read line by line with the escapes of
// its names undone, then the mount point of a few paths found among what was read. After a NUL
// byte come records of a block-device and label tree, split at NUL bytes: "b" a disk (name, device
// number, removable flag on lines of their own), "p" a partition of the last disk (name, number),
// "l" a label link (escaped name, target); the drives are then read from that tree.
// SPDX-License-Identifier: MIT
#include "platform/MountTable.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// A name the tree can hold: no slash, not empty, not a dot entry, short enough for a folder.
QByteArray EntryName(const QByteArray& raw) {
    QByteArray name = raw.left(200);
    name.replace('/', '_');
    return name.isEmpty() || name == "." || name == ".." ? QByteArray("x") : name;
}

void WriteFile(const QByteArray& path, const QByteArray& bytes) {
    QFile file(QFile::decodeName(path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The tree the records describe, made afresh under root.
void MakeTree(const QString& root, const QList<QByteArray>& records) {
    // By bytes: a name that is not UTF-8 would outlive a removal by Qt's names.
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(root).toStdString()));
    const QByteArray block = QFile::encodeName(root) + "/block/";
    const QByteArray byLabel = QFile::encodeName(root) + "/by-label/";
    QDir().mkpath(QFile::decodeName(block));
    QDir().mkpath(QFile::decodeName(byLabel));
    QByteArray disk;
    for (const QByteArray& record : records) {
        const QList<QByteArray> lines = record.mid(1).split('\n');
        const QByteArray name = EntryName(lines.value(0));
        if (record.startsWith('b')) {
            disk = name;
            QDir().mkpath(QFile::decodeName(block + disk));
            WriteFile(block + disk + "/dev", lines.value(1));
            WriteFile(block + disk + "/removable", lines.value(2));
        } else if (record.startsWith('p') && !disk.isEmpty()) {
            const QByteArray part = block + disk + '/' + disk + name;
            QDir().mkpath(QFile::decodeName(part));
            WriteFile(part + "/dev", lines.value(1));
        } else if (record.startsWith('l')) {
            ::symlink(lines.value(1).constData(), (byLabel + name).constData());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QByteArray> parts = input.split('\0');
    const QByteArray text = parts.takeFirst();
    const QList<TMountEntry> mounts = ParseMountInfo(text);
    for (const TMountEntry& mount : mounts) {
        Check(mount.MountPoint.startsWith(u'/'));
        // A mount point is the root of its own file system.
        Check(MountPointOf(mount.MountPoint, mounts) == mount.MountPoint);
    }
    for (const char* path : {"/", "/home/user/file", "/mnt/x y/z"})
        Check(MountPointOf(QString::fromLatin1(path), mounts).startsWith(u'/'));
    if (parts.isEmpty())
        return 0;

    static const QTemporaryDir scratch;
    const QString root = scratch.filePath(QStringLiteral("tree"));
    MakeTree(root, parts);
    TDrivePlaces places;
    places.MountInfo = scratch.filePath(QStringLiteral("mountinfo"));
    places.SysBlock = root + QStringLiteral("/block");
    places.ByLabel = root + QStringLiteral("/by-label");
    WriteFile(QFile::encodeName(places.MountInfo), text);
    SetDrivePlaces(places);
    const QList<TMountEntry> visible = ReadMountTable();
    Check(visible.size() <= mounts.size());
    for (const TDrive& drive : ReadDrives(visible)) {
        Check(drive.Kind != dkNone);
        Check(drive.Kind == dkNetwork ? drive.Label.isEmpty() : drive.NetName.isEmpty());
        bool listed = false;
        for (const TMountEntry& mount : visible)
            listed = listed || mount.MountPoint == drive.MountPoint;
        Check(listed);
    }
    return 0;
}
