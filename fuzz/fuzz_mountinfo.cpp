// libFuzzer target: arbitrary bytes as the mount table, read line by line with the escapes of
// its names undone, then the mount point of a few paths found among what was read.
#include "platform/MountTable.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<TMountEntry> mounts = ParseMountInfo(text);
    for (const TMountEntry& mount : mounts) {
        Check(mount.MountPoint.startsWith(u'/'));
        // A mount point is the root of its own file system.
        Check(MountPointOf(mount.MountPoint, mounts) == mount.MountPoint);
    }
    for (const char* path : {"/", "/home/user/file", "/mnt/x y/z"})
        Check(MountPointOf(QString::fromLatin1(path), mounts).startsWith(u'/'));
    return 0;
}
