// A fixture machine for the drive routines: a mount table, block devices with removable flags and
// label links, in a temporary folder, handed to the routines as their three places.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/MountTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// A mount table, a block device tree and label links are built in a temporary folder, and the
// drive routines are pointed at them until the fixture is destroyed. Device numbers tie the parts
// together: 8:17 in the table is what Device writes for sdb1, the name one label link ends in. The
// table also holds awkward rows, such as two mounts on /mnt/over, a space written as \040, a line
// without fields and a relative mount point.
inline const QByteArray FixtureMountInfo =
    "26 32 0:24 / /proc rw,relatime - proc proc rw\n"
    "27 32 0:25 / /sys rw,relatime - sysfs sysfs rw\n"
    "28 32 0:9 / /dev rw - devtmpfs devtmpfs rw\n"
    "30 28 0:27 / /dev/shm rw - tmpfs tmpfs rw\n"
    "32 2 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
    "33 32 8:2 / /home rw,relatime shared:5 - ext4 /dev/sda2 rw\n"
    "34 32 8:17 / /mnt/stick rw - vfat /dev/sdb1 rw\n"
    "35 32 0:50 / /mnt/share rw - cifs //server/share rw\n"
    "36 32 11:0 / /mnt/cd ro - iso9660 /dev/sr0 ro\n"
    "37 32 0:51 / /tmp rw - tmpfs tmpfs rw\n"
    "38 32 0:52 / /run/user/1000 rw - tmpfs tmpfs rw\n"
    "39 32 7:0 / /snap/core ro - squashfs /dev/loop0 ro\n"
    "40 32 8:33 / /media/bob/USB rw - vfat /dev/sdc1 rw\n"
    "41 32 8:3 / /mnt/my\\040disk rw - ext4 /dev/sda3 rw\n"
    "42 32 0:53 / /mnt/over rw - tmpfs tmpfs rw\n"
    "43 32 8:4 / /mnt/over rw - ext4 /dev/sda4 rw\n"
    "44 32 0:54 / /srv/files rw - fuse.sshfs bob@host:/files rw\n"
    "45 32 0:55 / /var/lib/docker/overlay2/x/merged rw - overlay overlay rw\n"
    "a broken line\n"
    "46 32 0:56 / relative rw - ext4 /dev/sda5 rw\n";

class TMountFixture {
public:
    TMountFixture() {
        QVERIFY(Temporary.isValid());
        const QDir root(Temporary.path());
        Write(QStringLiteral("mountinfo"), FixtureMountInfo);
        Device(QStringLiteral("sda"), "8:0", false,
               {{"sda1", "8:1"}, {"sda2", "8:2"}, {"sda3", "8:3"}, {"sda4", "8:4"}});
        Device(QStringLiteral("sdb"), "8:16", true, {{"sdb1", "8:17"}});
        // The removable flag is 0 although sdc1 is mounted under /media, so here the flag and the
        // mount point disagree.
        Device(QStringLiteral("sdc"), "8:32", false, {{"sdc1", "8:33"}});
        // symlink creates no parent folders, so by-label must exist before the first Label call.
        root.mkpath(QStringLiteral("by-label"));
        Label("SYSTEMDISK1", "../../sda1");
        // The link name holds the four characters \x20 for a space, unlike the octal \040 in the
        // mount table.
        Label("My\\x20Disk", "../../sda2");
        Label("v1.2.3", "../../sda3");
        Label("STICK\\x20FOR\\x20HOLIDAY\\x20PHOTOS", "../../sdb1");
        // No sdx9 exists under block or in the table, so this label matches no device.
        Label("share", "../../sdx9");
        TDrivePlaces places;
        places.MountInfo = root.filePath(QStringLiteral("mountinfo"));
        places.SysBlock = root.filePath(QStringLiteral("block"));
        places.ByLabel = root.filePath(QStringLiteral("by-label"));
        // Read before the places are replaced, or the destructor would put back the fixture's own
        // paths.
        Saved = DrivePlaces();
        SetDrivePlaces(places);
    }
    // Runs before Temporary is destroyed, so the places are switched back while the folder still
    // exists.
    ~TMountFixture() { SetDrivePlaces(Saved); }

private:
    void Write(const QString& name, const QByteArray& content) {
        QFile file(QDir(Temporary.path()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void Device(const QString& disk, const QByteArray& number, bool removable,
                std::initializer_list<std::pair<const char*, const char*>> parts) {
        const QString dir = QStringLiteral("block/") + disk;
        // Creates block as well when missing; Write cannot open a file in a folder that does not
        // exist.
        QDir(Temporary.path()).mkpath(dir);
        Write(dir + QStringLiteral("/dev"), number + '\n');
        // Only the disk gets this file; for sdb1 the flag is found one folder up, in block/sdb.
        Write(dir + QStringLiteral("/removable"), removable ? "1\n" : "0\n");
        for (const auto& [name, partNumber] : parts) {
            const QString partDir = dir + u'/' + QLatin1String(name);
            QDir(Temporary.path()).mkpath(partDir);
            Write(partDir + QStringLiteral("/dev"), QByteArray(partNumber) + '\n');
        }
    }
    void Label(const char* name, const char* target) {
        const QByteArray link = QFile::encodeName(Temporary.path()) + "/by-label/" + name;
        // The target is stored unchecked. From by-label, ../../sda1 leads out of the temporary
        // folder, so only its last part matches an entry under block.
        QVERIFY(::symlink(target, link.constData()) == 0);
    }

    QTemporaryDir Temporary;
    TDrivePlaces Saved;
};
