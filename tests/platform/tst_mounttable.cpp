// Tests of the mount table reading: which mounts are drives, their kinds, labels and network
// names, and the mount point that holds a path, all from a fixture machine.
// SPDX-License-Identifier: MIT
#include "platform/MountTable.h"
#include "support/MountFixture.h"

// Tests that need a machine create a TMountFixture of their own before they read the mount table,
// so each data row gets a new one. The expected mount points, labels and network names repeat what
// that fixture holds, so the two have to change together. Parsing is tested on a string instead,
// and the last test uses paths that do not exist.
class TestMountTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drives_data();
    void drives();
    void pseudoAndSystemMountsAreNoDrives();
    void brokenLinesAreLeftOut();
    void mountPointOf_data();
    void mountPointOf();
    void missingPlacesGiveNoDrives();
};

void TestMountTable::drives_data() {
    QTest::addColumn<QString>("mountPoint");
    // The kind goes through the table as an int, so the enum needs no metatype; drives() casts the
    // drive's kind the same way.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("netName");
    QTest::newRow("root-fixed-eleven-letter-label") << "/" << int(dkFixed) << "SYSTEMDISK1"
                                                    << "";
    QTest::newRow("hex-escape-in-label") << "/home" << int(dkFixed) << "My Disk"
                                         << "";
    QTest::newRow("removable-flag-long-label")
        << "/mnt/stick" << int(dkRemovable) << "STICK FOR HOLIDAY PHOTOS"
        << "";
    QTest::newRow("removable-by-place") << "/media/bob/USB" << int(dkRemovable) << ""
                                        << "";
    QTest::newRow("network-source") << "/mnt/share" << int(dkNetwork) << ""
                                    << "//server/share";
    QTest::newRow("fuse-network") << "/srv/files" << int(dkNetwork) << ""
                                  << "bob@host:/files";
    QTest::newRow("cd-rom") << "/mnt/cd" << int(dkCDROM) << ""
                            << "";
    QTest::newRow("ram-disk") << "/tmp" << int(dkRAMDisk) << ""
                              << "";
    // The kernel writes a blank in a mount point as \040 in mountinfo, so the path expected here
    // is the decoded one.
    QTest::newRow("octal-escape-dotted-label") << "/mnt/my disk" << int(dkFixed) << "v1.2.3"
                                               << "";
    QTest::newRow("over-mount-last-wins") << "/mnt/over" << int(dkFixed) << ""
                                          << "";
}

void TestMountTable::drives() {
    QFETCH(QString, mountPoint);
    QFETCH(int, kind);
    QFETCH(QString, label);
    QFETCH(QString, netName);
    TMountFixture fixture;
    const TDrive drive = DriveAt(mountPoint);
    // Compared first: QCOMPARE leaves the function when it fails, so a wrong drive is reported by
    // its mount point and not by a puzzling label.
    QCOMPARE(drive.MountPoint, mountPoint);
    QCOMPARE(int(drive.Kind), kind);
    QCOMPARE(drive.Label, label);
    QCOMPARE(drive.NetName, netName);
}

void TestMountTable::pseudoAndSystemMountsAreNoDrives() {
    TMountFixture fixture;
    QStringList points;
    for (const TDrive& drive : ReadDrives(ReadMountTable()))
        points += drive.MountPoint;
    // The whole list is compared, order included. A mount listed twice fails as surely as a pseudo
    // mount let through.
    QCOMPARE(points, QStringList({"/", "/home", "/mnt/stick", "/mnt/share", "/mnt/cd", "/tmp",
                                  "/media/bob/USB", "/mnt/my disk", "/mnt/over", "/srv/files"}));
}

void TestMountTable::brokenLinesAreLeftOut() {
    // Five lines, of which one is whole: the first two have too few fields, /a has nothing after
    // the dash, and /b has a minor number that is not a number. /c also carries an optional field
    // before the dash, so type and source have to be found from the dash and not by a fixed
    // position.
    const QList<TMountEntry> mounts =
        ParseMountInfo("x\n1 2 3\n1 2 8:1 / /a rw -\n1 2 8:x / /b rw - ext4 /dev/x rw\n"
                       "1 2 8:1 / /c rw opt - ext4 /dev/sda1 rw\n");
    QCOMPARE(mounts.size(), 1);
    QCOMPARE(mounts[0].MountPoint, QStringLiteral("/c"));
    QCOMPARE(mounts[0].Major, 8u);
    QCOMPARE(mounts[0].Source, QStringLiteral("/dev/sda1"));
}

void TestMountTable::mountPointOf_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("mountPoint");
    QTest::newRow("inside-home") << "/home/bob/x"
                                 << "/home";
    QTest::newRow("home-itself") << "/home"
                                 << "/home";
    // "/homeward" starts with the text "/home" but does not lie under it: a match has to end at a
    // slash or at the end of the path.
    QTest::newRow("similar-prefix") << "/homeward"
                                    << "/";
    QTest::newRow("root") << "/"
                          << "/";
    QTest::newRow("blank-in-mount-point") << "/mnt/my disk/a"
                                          << "/mnt/my disk";
    QTest::newRow("pseudo-counts-too") << "/proc/self"
                                       << "/proc";
}

void TestMountTable::mountPointOf() {
    QFETCH(QString, path);
    QFETCH(QString, mountPoint);
    TMountFixture fixture;
    QCOMPARE(MountPointOf(path, ReadMountTable()), mountPoint);
}

void TestMountTable::missingPlacesGiveNoDrives() {
    const TDrivePlaces saved = DrivePlaces();
    TDrivePlaces nowhere;
    nowhere.MountInfo = QStringLiteral("/nonexistent/mountinfo");
    nowhere.SysBlock = QStringLiteral("/nonexistent/block");
    nowhere.ByLabel = QStringLiteral("/nonexistent/by-label");
    SetDrivePlaces(nowhere);
    QVERIFY(ReadDrives(ReadMountTable()).isEmpty());
    // With no table to search, the root is still given as the holder of a path.
    QCOMPARE(MountPointOf(QStringLiteral("/x"), ReadMountTable()), QStringLiteral("/"));
    SetDrivePlaces(saved);
}

QTEST_GUILESS_MAIN(TestMountTable)
#include "tst_mounttable.moc"
