// The mounted file systems, from the mount table, removable flags and label links.
// SPDX-License-Identifier: MIT
#include "platform/MountTable.h"

#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <unistd.h>

namespace {

// Turns the text of the mount table into the drives a user can browse. Lines become mount entries,
// an entry hidden by a later mount on the same point is dropped, and the rest are classified and
// labelled with the help of two lookups, one of block devices and one of label links. The device
// number, written as major:minor, joins these sources. This shared variable holds the paths of all
// three; the readers consult it at each call and cache nothing, so a change through SetDrivePlaces
// shows at the next read.
TDrivePlaces Places;

// Mount points under these hold the system itself, not what a user browses.
const QStringList SystemPlaces = {
    QStringLiteral("/proc"),   QStringLiteral("/sys"),   QStringLiteral("/dev"),
    QStringLiteral("/run"),    QStringLiteral("/boot"),  QStringLiteral("/snap"),
    QStringLiteral("/etc"),    QStringLiteral("/usr"),   QStringLiteral("/var"),
    QStringLiteral("/lib"),    QStringLiteral("/lib32"), QStringLiteral("/lib64"),
    QStringLiteral("/libx32"), QStringLiteral("/bin"),   QStringLiteral("/sbin"),
    QStringLiteral("/efi"),
};

// Matched against the whole type name, so fuse types stand with their subtype and fuse.sshfs is
// not caught here. KindOf lets an overlay through when it is mounted at the root.
const QSet<QString> PseudoTypes = {
    QStringLiteral("proc"),        QStringLiteral("sysfs"),           QStringLiteral("cgroup"),
    QStringLiteral("cgroup2"),     QStringLiteral("devpts"),          QStringLiteral("devtmpfs"),
    QStringLiteral("mqueue"),      QStringLiteral("debugfs"),         QStringLiteral("tracefs"),
    QStringLiteral("securityfs"),  QStringLiteral("pstore"),          QStringLiteral("bpf"),
    QStringLiteral("configfs"),    QStringLiteral("fusectl"),         QStringLiteral("hugetlbfs"),
    QStringLiteral("autofs"),      QStringLiteral("binfmt_misc"),     QStringLiteral("efivarfs"),
    QStringLiteral("nsfs"),        QStringLiteral("rpc_pipefs"),      QStringLiteral("selinuxfs"),
    QStringLiteral("squashfs"),    QStringLiteral("overlay"),         QStringLiteral("fuse.lxcfs"),
    QStringLiteral("fuse.portal"), QStringLiteral("fuse.gvfsd-fuse"),
};

const QSet<QString> NetworkTypes = {
    QStringLiteral("nfs"),
    QStringLiteral("nfs4"),
    QStringLiteral("cifs"),
    QStringLiteral("smb3"),
    QStringLiteral("smbfs"),
    QStringLiteral("ncpfs"),
    QStringLiteral("afs"),
    QStringLiteral("ceph"),
    QStringLiteral("glusterfs"),
    QStringLiteral("9p"),
    QStringLiteral("davfs"),
    QStringLiteral("fuse.sshfs"),
    QStringLiteral("fuse.rclone"),
    QStringLiteral("fuse.s3fs"),
    QStringLiteral("fuse.davfs2"),
    QStringLiteral("fuse.curlftpfs"),
    QStringLiteral("fuse.glusterfs"),
};

// Compares whole path components: /run holds /run/media but not /runner, because a slash must
// follow the prefix. The at() stays in range, since a path that starts with place and differs from
// it is longer. The root needs its own case because it already ends in the slash.
bool IsUnder(const QString& path, const QString& place) {
    return path == place ||
           (path.startsWith(place) && (place == u"/" || path.at(place.size()) == u'/'));
}

bool IsUnderAny(const QString& path, const QStringList& places) {
    for (const QString& place : places)
        if (IsUnder(path, place))
            return true;
    return false;
}

// The -1 for anything but a hex digit lets Unescape test both digits before it decodes them.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes the escapes of the mount table (\040, octal) and of udev's link names (\x20, hex).
QString Unescape(const QByteArray& text) {
    // Collected as bytes and decoded at the end, because a character of several bytes may be
    // escaped byte by byte.
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
            HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
            bytes += char(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] >= '0' &&
                   text[i + 1] <= '3' && text[i + 2] >= '0' && text[i + 2] <= '7' &&
                   text[i + 3] >= '0' && text[i + 3] <= '7') {
            // \040 gives 0 * 64 + 4 * 8 + 0 = 32, a space. The first digit stops at 3 so that the
            // largest value, \377, is 255 and fits a byte. Skipping the whole escape keeps a
            // decoded backslash (\134) from starting another one.
            bytes += char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            // A backslash that begins no complete escape stays as it is.
            bytes += text[i];
        }
    }
    return FileNameFromBytes(bytes);
}

QByteArray ReadSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reads at most 1 MiB. A file that cannot be opened gives the same empty result as an empty
    // one, which the callers take as no data.
    return file.read(1 << 20);
}

QString LastName(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The same form as the dev files in sysfs, such as 8:1, so the two compare as text.
QString DeviceNumber(unsigned major, unsigned minor) {
    return QString::number(major) + u':' + QString::number(minor);
}

// The block devices of /sys/block: device number by name, and the removable ones.
struct TBlockDevices {
    QHash<QString, QString> NumberOf;
    QSet<QString> Removable;
};

TBlockDevices ReadBlockDevices() {
    TBlockDevices devices;
    const QDir block(Places.SysBlock);
    for (const QString& disk : block.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir diskDir(block.filePath(disk));
        // The flag belongs to the whole disk; its partitions take it over below.
        const bool removable =
            ReadSmallFile(diskDir.filePath(QStringLiteral("removable"))).trimmed() == "1";
        QStringList names{disk};
        // Partitions are subdirectories named after their disk, as sda1 in sda; the prefix leaves
        // out others such as queue.
        for (const QString& part : diskDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (part.startsWith(disk))
                names += part;
        for (const QString& name : names) {
            const QString dir = name == disk ? diskDir.path() : diskDir.filePath(name);
            const QString number =
                QString::fromLatin1(ReadSmallFile(dir + QStringLiteral("/dev")).trimmed());
            if (number.isEmpty())
                continue;
            devices.NumberOf.insert(name, number);
            if (removable)
                devices.Removable.insert(number);
        }
    }
    return devices;
}

// Labels by device name (the target of each link in /dev/disk/by-label).
QHash<QString, QString> ReadLabels() {
    QHash<QString, QString> labels;
    const QDir byLabel(Places.ByLabel);
    // QDir counts device nodes as System entries, so Files alone would miss links to them.
    for (const QString& name :
         byLabel.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QByteArray link = QFile::encodeName(byLabel.filePath(name));
        char target[4096];
        // readlink writes no terminating zero, so the length must go along with the buffer.
        const ssize_t length = readlink(link.constData(), target, sizeof target);
        if (length <= 0)
            continue;
        // A link My\x20Disk to ../../sda1 is stored as sda1 with the label My Disk.
        labels.insert(LastName(QString::fromUtf8(target, length)), Unescape(name.toUtf8()));
    }
    return labels;
}

// The first matching test decides, so their order matters: a disc in a drive flagged removable is
// still dkCDROM, and a tmpfs under /media is still dkRAMDisk.
TDriveKind KindOf(const TMountEntry& mount, const TBlockDevices& devices) {
    const QString& type = mount.FsType;
    if (mount.MountPoint != u"/" && (IsUnderAny(mount.MountPoint, SystemPlaces) &&
                                     !IsUnder(mount.MountPoint, QStringLiteral("/run/media"))))
        return dkNone;
    if (PseudoTypes.contains(type) && !(type == u"overlay" && mount.MountPoint == u"/"))
        return dkNone;
    if (NetworkTypes.contains(type))
        return dkNetwork;
    if (type == u"iso9660" || type == u"udf" || mount.Source.startsWith(QStringLiteral("/dev/sr")))
        return dkCDROM;
    if (type == u"tmpfs" || type == u"ramfs")
        return dkRAMDisk;
    if (devices.Removable.contains(DeviceNumber(mount.Major, mount.Minor)) ||
        IsUnder(mount.MountPoint, QStringLiteral("/media")) ||
        IsUnder(mount.MountPoint, QStringLiteral("/run/media")))
        return dkRemovable;
    return dkFixed;
}

QString LabelOf(const TMountEntry& mount, const TBlockDevices& devices,
                const QHash<QString, QString>& labels) {
    const QString number = DeviceNumber(mount.Major, mount.Minor);
    // Going by number also finds the label when the source is an alias of the device, such as a
    // /dev/mapper name. A link to an unknown device yields an empty string, which equals no
    // number.
    for (auto it = labels.constBegin(); it != labels.constEnd(); ++it)
        if (devices.NumberOf.value(it.key()) == number)
            return it.value();
    // File systems such as btrfs show a device number of their own in the mount table.
    if (mount.Source.startsWith(QStringLiteral("/dev/")))
        return labels.value(LastName(mount.Source));
    return {};
}

} // namespace

void SetDrivePlaces(const TDrivePlaces& places) {
    Places = places;
}

// The reference is to the shared variable itself, so a later SetDrivePlaces shows through it.
const TDrivePlaces& DrivePlaces() {
    return Places;
}

QList<TMountEntry> ParseMountInfo(const QByteArray& text) {
    QList<TMountEntry> mounts;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The count of optional fields before the lone dash varies, so type and source are found
        // from the dash. In "36 35 98:0 / /mnt rw master:1 - ext3 /dev/sda1 rw" it is field 7, the
        // type 8 and the source 9.
        const qsizetype dash = fields.indexOf("-");
        // Guards the indexes used below, and also drops the empty piece after the last newline.
        if (fields.size() < 6 || dash < 6 || dash + 2 >= fields.size())
            continue;
        const QList<QByteArray> numbers = fields[2].split(':');
        if (numbers.size() != 2)
            continue;
        TMountEntry mount;
        bool majorRead = false;
        bool minorRead = false;
        mount.Major = numbers[0].toUInt(&majorRead);
        mount.Minor = numbers[1].toUInt(&minorRead);
        if (!majorRead || !minorRead)
            continue;
        mount.MountPoint = Unescape(fields[4]);
        mount.FsType = Unescape(fields[dash + 1]);
        mount.Source = Unescape(fields[dash + 2]);
        if (!mount.MountPoint.startsWith(u'/'))
            continue;
        mounts += mount;
    }
    return mounts;
}

QList<TMountEntry> ReadMountTable() {
    const QList<TMountEntry> all = ParseMountInfo(ReadSmallFile(Places.MountInfo));
    // A point mounted again hides what was mounted there before.
    QList<TMountEntry> visible;
    // Index in visible by mount point; it must match the list before the next lookup.
    QHash<QString, qsizetype> at;
    for (const TMountEntry& mount : all) {
        if (at.contains(mount.MountPoint)) {
            visible.removeAt(at.value(mount.MountPoint));
            // The removal moves later entries down, so the indexes are rebuilt. With /, /a, /b and
            // again /a, /b goes from 2 to 1 and the new /a gets 2.
            at.clear();
            for (qsizetype i = 0; i < visible.size(); ++i)
                at.insert(visible[i].MountPoint, i);
        }
        at.insert(mount.MountPoint, visible.size());
        visible += mount;
    }
    return visible;
}

QList<TDrive> ReadDrives(const QList<TMountEntry>& mounts) {
    // Both lookups are read once and serve all the mounts of this call.
    const TBlockDevices devices = ReadBlockDevices();
    const QHash<QString, QString> labels = ReadLabels();
    QList<TDrive> drives;
    for (const TMountEntry& mount : mounts) {
        TDrive drive;
        drive.MountPoint = mount.MountPoint;
        drive.Kind = KindOf(mount, devices);
        if (drive.Kind == dkNone)
            continue;
        if (drive.Kind == dkNetwork)
            drive.NetName = mount.Source;
        else
            drive.Label = LabelOf(mount, devices, labels);
        drives += drive;
    }
    return drives;
}

// Reads all the tables anew on each call and compares the mount point as exact text. A mount that
// KindOf rejects gives the same default result as a missing one.
TDrive DriveAt(const QString& mountPoint) {
    for (const TDrive& drive : ReadDrives(ReadMountTable()))
        if (drive.MountPoint == mountPoint)
            return drive;
    return {};
}

QString MountPointOf(const QString& path, const QList<TMountEntry>& mounts) {
    // The longest mount point that holds the path wins: with /mnt and /mnt/a mounted, /mnt/a/x
    // belongs to /mnt/a, whatever their order.
    QString best = QStringLiteral("/");
    for (const TMountEntry& mount : mounts)
        if (mount.MountPoint.size() > best.size() && IsUnder(path, mount.MountPoint))
            best = mount.MountPoint;
    return best;
}
