// Tests of our own directory reading: attributes, sizes, times, names as bytes, and the walk of a
// tree that stays on one file system, follows no links and skips what it cannot read.
// SPDX-License-Identifier: MIT
#include "platform/Attributes.h"
#include "platform/DirWalker.h"
#include "support/FileTree.h"
#include "support/Unprivileged.h"

#include <QMap>

#include <algorithm>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Records what a walk reports, and answers subfolders from a table.
class TRecorder : public TWalkVisitor {
public:
    // Notes the folder, then each entry in it under its full path, so Files also holds subfolders
    // and links. The list's endsWith compares the whole last element, not the end of its text: the
    // walk is told to stop just when the folder now read is StopAfterFolder.
    bool FolderRead(const QByteArray& path, const std::vector<TSearchRec>& entries) override {
        Folders += path;
        for (const TSearchRec& entry : entries)
            Files += path + '/' + entry.Name;
        return !Folders.endsWith(StopAfterFolder);
    }
    // Notes the offer before answering, so skipped folders show up in Offered as well. A path
    // missing from the table is entered.
    TWalkAnswer Subfolder(const QByteArray& path, const TSearchRec&) override {
        Offered += path;
        return Answers.value(path, waEnter);
    }

    QByteArrayList Folders;
    QByteArrayList Files;
    QByteArrayList Offered;
    QMap<QByteArray, TWalkAnswer> Answers;
    // No path in these tests is a lone newline, so by default the walk is not stopped.
    QByteArray StopAfterFolder = "\n";
};

// Builds the expected value in the DOS layout: year since 1980 in the top 7 bits, then month, day,
// hour, minute and half seconds. 29 February 2024, 13:45:30 has year 44 and half seconds 15, which
// gives 0x585D6DAF.
std::uint32_t Packed(int year, int month, int day, int hour, int minute, int second) {
    return std::uint32_t(year - 1980) << 25 | std::uint32_t(month) << 21 |
           std::uint32_t(day) << 16 | std::uint32_t(hour) << 11 | std::uint32_t(minute) << 5 |
           std::uint32_t(second / 2);
}

} // namespace

// Builds small real trees and reads them through ReadDirectory, which lists one folder, and
// WalkTree, which reports a whole tree to a TRecorder. Both return 0 or an errno value. Some tests
// change the user, a process limit or the mounts, so the order of setting up and putting back
// matters there.
class TestDirWalker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsEveryKindOfEntry_data();
    void readsEveryKindOfEntry();
    void packedTime_data();
    void packedTime();
    void missingFolder();
    void walksDepthFirstWithoutLinks();
    void skipsAndStops();
    void skipsUnreadableFolders();
    void deeperThanTheDescriptors();
    void filterSkipsOnlySureFiles();
    void readOnlyForAnotherUser_data();
    void readOnlyForAnotherUser();
    void readOnlyMount();
};

void TestDirWalker::readsEveryKindOfEntry_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("attr");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("link");
    QTest::newRow("plain-file") << QByteArray("plain.txt") << 0 << qint64(5) << false;
    QTest::newRow("dot-file-hidden")
        << QByteArray(".profile") << int(faHidden) << qint64(0) << false;
    // Two attributes combine: the leading dot gives faHidden and the kind gives faDirectory.
    // Folders are expected with size 0, not with what the file system says about them.
    QTest::newRow("dot-folder-hidden")
        << QByteArray(".cache") << int(faHidden | faDirectory) << qint64(0) << false;
    QTest::newRow("folder") << QByteArray("sub") << int(faDirectory) << qint64(0) << false;
    QTest::newRow("fifo-system") << QByteArray("pipe") << int(faSystem) << qint64(0) << false;
    // A link is described by what it points to, and IsLink is the only sign that it is one.
    // Without a target, as in the next row, it counts as a system entry.
    QTest::newRow("link-takes-target-kind")
        << QByteArray("to-sub") << int(faDirectory) << qint64(0) << true;
    QTest::newRow("broken-link-system")
        << QByteArray("dangling") << int(faSystem) << qint64(0) << true;
    // The byte E9 followed by a dot is not valid UTF-8. A detour through QString would replace it,
    // and the file could no longer be opened by that name.
    QTest::newRow("not-utf8-name-kept") << QByteArray("caf\xe9.txt") << 0 << qint64(0) << false;
    QTest::newRow("bar-in-name") << QByteArray("a|b") << 0 << qint64(0) << false;
    // The size is 5 times 2 to the 30th. Held in 32 bits it would come out as 1073741824.
    QTest::newRow("sparse-over-4-gb")
        << QByteArray("huge.bin") << 0 << qint64(5368709120LL) << false;
}

void TestDirWalker::readsEveryKindOfEntry() {
    QFETCH(QByteArray, name);
    QFETCH(int, attr);
    QFETCH(qint64, size);
    QFETCH(bool, link);
    TFileTree tree;
    tree.File("plain.txt", 5);
    tree.File(".profile");
    tree.Folder(".cache");
    tree.Folder("sub");
    tree.Fifo("pipe");
    tree.Link("to-sub", "sub");
    tree.Link("dangling", "nowhere");
    tree.File("caf\xe9.txt");
    tree.File("a|b");
    tree.File("huge.bin", 5368709120LL);
    std::vector<TSearchRec> entries;
    QCOMPARE(ReadDirectory(tree.Root(), entries), 0);
    // Exactly the ten entries made above, so "." and ".." are left out.
    QCOMPARE(entries.size(), std::size_t(10));
    // A directory gives its entries in no fixed order, so the row's entry is looked up by name.
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const TSearchRec& e) { return e.Name == name; });
    QVERIFY(found != entries.end());
    QCOMPARE(int(found->Attr), attr);
    QCOMPARE(found->Size, size);
    QCOMPARE(found->IsLink, link);
}

void TestDirWalker::packedTime_data() {
    QTest::addColumn<qint64>("time");
    QTest::addColumn<quint32>("packed");
    QTest::newRow("first-day") << qint64(LocalTime(1980, 1, 1, 0, 0, 0))
                               << Packed(1980, 1, 1, 0, 0, 0);
    // Seconds are stored halved: 31 / 2 is 15, which reads back as 30.
    QTest::newRow("odd-second-halved")
        << qint64(LocalTime(2024, 2, 29, 13, 45, 31)) << Packed(2024, 2, 29, 13, 45, 30);
    // Year 2107 minus 1980 is 127, the largest number that 7 bits hold.
    QTest::newRow("last-day") << qint64(LocalTime(2107, 12, 31, 23, 59, 58))
                              << Packed(2107, 12, 31, 23, 59, 58);
    // Times outside the range give 0. That cannot be mistaken for a date, since even the first
    // valid day packs to 0x210000, with month and day both 1.
    QTest::newRow("before-1980") << qint64(LocalTime(1979, 12, 31, 23, 59, 59)) << 0u;
    QTest::newRow("after-2107") << qint64(LocalTime(2108, 1, 1, 0, 0, 0)) << 0u;
}

void TestDirWalker::packedTime() {
    QFETCH(qint64, time);
    QFETCH(quint32, packed);
    QCOMPARE(PackedFileTime(std::time_t(time)), packed);
}

void TestDirWalker::missingFolder() {
    TFileTree tree;
    std::vector<TSearchRec> entries;
    QCOMPARE(ReadDirectory(tree.Path("none"), entries), ENOENT);
    TRecorder recorder;
    // When the starting folder itself cannot be read, the walk returns the error and the visitor
    // hears nothing.
    QCOMPARE(WalkTree(tree.Path("none"), recorder), ENOENT);
    QVERIFY(recorder.Folders.isEmpty());
}

void TestDirWalker::walksDepthFirstWithoutLinks() {
    TFileTree tree;
    tree.File("top.txt");
    tree.Folder("a");
    tree.File("a/a.txt");
    tree.Folder("a/deep");
    tree.File("a/deep/d.txt");
    tree.Folder("b\xff");
    tree.File("b\xff/b.txt");
    // This link leads back to the root, so a walk that followed it would go round in circles.
    tree.Link("a/loop", "..");
    tree.Link("link-to-a", "a");
    TRecorder recorder;
    QCOMPARE(WalkTree(tree.Root(), recorder), 0);
    const QByteArray root = tree.Root();
    QCOMPARE(recorder.Folders.first(), root);
    // The root, a, a/deep and the folder with the byte FF in its name; neither link adds a folder.
    QCOMPARE(recorder.Folders.size(), 4);
    // A folder comes right after its parent's entries, before its parent's later subfolders.
    const qsizetype a = recorder.Folders.indexOf(root + "/a");
    // value gives an empty array when the index is past the end, so a wrong order fails the
    // comparison instead of reading out of bounds.
    QCOMPARE(recorder.Folders.value(a + 1), root + "/a/deep");
    QVERIFY(recorder.Folders.contains(root + "/b\xff"));
    QVERIFY(recorder.Files.contains(root + "/b\xff/b.txt"));
    // Links to folders carry faDirectory like real folders, so the walk has to look at IsLink as
    // well. They are not even offered to the visitor.
    QVERIFY(!recorder.Offered.contains(root + "/link-to-a"));
    QVERIFY(!recorder.Offered.contains(root + "/a/loop"));
}

void TestDirWalker::skipsAndStops() {
    TFileTree tree;
    tree.Folder("skip");
    tree.File("skip/hidden.txt");
    tree.Folder("keep");
    tree.Folder("keep/inner");
    const QByteArray root = tree.Root();
    {
        TRecorder recorder;
        recorder.Answers.insert(root + "/skip", waSkip);
        QCOMPARE(WalkTree(root, recorder), 0);
        QVERIFY(!recorder.Folders.contains(root + "/skip"));
        QVERIFY(recorder.Folders.contains(root + "/keep/inner"));
    }
    {
        TRecorder recorder;
        // Which of the two folders is offered first depends on the file system, so both answer
        // waStop. Whichever comes first ends the walk, and the single offer proves that the other
        // was not asked about. Stopping is no error, so the result is still 0.
        recorder.Answers.insert(root + "/keep", waStop);
        recorder.Answers.insert(root + "/skip", waStop);
        QCOMPARE(WalkTree(root, recorder), 0);
        QCOMPARE(recorder.Folders, QByteArrayList{root});
        QCOMPARE(recorder.Offered.size(), 1);
    }
    {
        TRecorder recorder;
        // The visitor refuses right after the root's entries, before any subfolder has been
        // offered.
        recorder.StopAfterFolder = root;
        QCOMPARE(WalkTree(root, recorder), 0);
        QVERIFY(recorder.Offered.isEmpty());
    }
}

void TestDirWalker::skipsUnreadableFolders() {
    TFileTree tree;
    tree.Folder("open");
    tree.File("open/x.txt");
    tree.Folder("closed");
    tree.File("closed/y.txt");
    tree.Folder("after");
    QCOMPARE(::chmod(tree.Path("closed").constData(), 0), 0);
    // Root may read a folder whatever its mode, so the walk has to run as an ordinary user to meet
    // the closed one. The chmod comes first, while the rights are still there. Declared after the
    // tree, this object is also destroyed before it.
    TUnprivileged unprivileged(tree.RootPath());
    QVERIFY(unprivileged.Works());
    TRecorder recorder;
    // An unreadable subfolder is passed over and leaves the result at 0. The same folder given as
    // the starting point below returns EACCES.
    QCOMPARE(WalkTree(tree.Root(), recorder), 0);
    QVERIFY(recorder.Folders.contains(tree.Path("open")));
    QVERIFY(recorder.Folders.contains(tree.Path("after")));
    QVERIFY(!recorder.Folders.contains(tree.Path("closed")));
    TRecorder closed;
    QCOMPARE(WalkTree(tree.Path("closed"), closed), EACCES);
}

// The tree is 200 folders deep while the process may have 64 descriptors open, so a walk that kept
// one open for each level would fail with about a third of the way done.
void TestDirWalker::deeperThanTheDescriptors() {
    TFileTree tree;
    QByteArray path;
    constexpr int Depth = 200;
    for (int level = 0; level < Depth; ++level) {
        path += path.isEmpty() ? "d" : "/d";
        tree.Folder(path);
    }
    tree.File(path + "/bottom.txt");
    struct rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    struct rlimit low = saved;
    // Only the soft limit is lowered. The hard one stays, so the old value can be set again
    // without special rights.
    low.rlim_cur = 64;
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &low), 0);
    TRecorder recorder;
    // The result is kept and the limit restored before anything is checked, because a failed
    // QCOMPARE returns at once and would leave the low limit to the following tests.
    const int result = WalkTree(tree.Root(), recorder);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    QCOMPARE(result, 0);
    // One for each level and one for the root, 201 in all.
    QCOMPARE(recorder.Folders.size(), Depth + 1);
    QVERIFY(recorder.Files.contains(tree.Path(path + "/bottom.txt")));
}

void TestDirWalker::filterSkipsOnlySureFiles() {
    TFileTree tree;
    tree.File("keep.bmp");
    tree.File("drop.txt");
    tree.Fifo("pipe");
    tree.Folder("folder.txt");
    tree.Link("link.txt", "folder.txt");
    std::vector<TSearchRec> entries;
    QByteArrayList asked;
    // The filter sees just the name and returns true to keep the entry. The fifo shows that it is
    // asked about anything that is surely no folder, not only about regular files.
    QCOMPARE(ReadDirectory(tree.Root(), entries,
                           [&](const char* name) {
                               asked += name;
                               return QByteArray(name).endsWith(".bmp");
                           }),
             0);
    QByteArrayList names;
    for (const TSearchRec& entry : entries)
        names += entry.Name;
    // Both lists follow the order of the directory, which is not fixed, so they are sorted before
    // comparing.
    std::sort(names.begin(), names.end());
    std::sort(asked.begin(), asked.end());
    // Folders and links may be folders, so the filter is not asked about them.
    QCOMPARE(names, QByteArrayList({"folder.txt", "keep.bmp", "link.txt"}));
    QCOMPARE(asked, QByteArrayList({"drop.txt", "keep.bmp", "pipe"}));
}

void TestDirWalker::readOnlyForAnotherUser_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("own-writable") << QByteArray("own-rw") << 0644 << true << false;
    QTest::newRow("own-without-write") << QByteArray("own-r") << 0444 << true << true;
    // The system looks at one class of mode bits only. The owner of a 0466 file falls under the
    // first digit, 4, and may not write, though everyone else may.
    QTest::newRow("own-write-for-others-only") << QByteArray("own-o") << 0466 << true << true;
    QTest::newRow("others-not-writable") << QByteArray("root-r") << 0644 << false << true;
    QTest::newRow("others-writable") << QByteArray("root-rw") << 0666 << false << false;
    // The group's write bit is no help to a user outside the group, for whom the last digit, 4,
    // counts.
    QTest::newRow("group-writable-not-member") << QByteArray("root-g") << 0664 << false << true;
}

void TestDirWalker::readOnlyForAnotherUser() {
    QFETCH(QByteArray, name);
    QFETCH(int, mode);
    QFETCH(bool, own);
    QFETCH(bool, readOnly);
    if (::geteuid() != 0)
        QSKIP("needs root to make entries of two owners");
    TFileTree tree;
    tree.File(name);
    // The other user must be able to enter the tree's root to read it, so it is opened before the
    // rights are given up.
    QCOMPARE(::chmod(tree.Root().constData(), 0755), 0);
    QCOMPARE(::chmod(tree.Path(name).constData(), mode_t(mode)), 0);
    if (own)
        QCOMPARE(::lchown(tree.Path(name).constData(), NobodyId, NobodyId), 0);
    // From here on the test no longer acts as root, for whom the mode bits would not decide.
    // Changing mode and owner had to happen before this.
    TUnprivileged unprivileged(tree.RootPath(), false);
    QVERIFY(unprivileged.Works());
    std::vector<TSearchRec> entries;
    QCOMPARE(ReadDirectory(tree.Root(), entries), 0);
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(bool(entries[0].Attr & faReadOnly), readOnly);
}

// The mode bits say writable, but the mount does not let anyone write.
void TestDirWalker::readOnlyMount() {
    if (::geteuid() != 0)
        QSKIP("needs root to mount");
    TFileTree tree;
    tree.Folder("mnt");
    const QByteArray mountPoint = tree.Path("mnt");
    if (::mount("none", mountPoint.constData(), "tmpfs", 0, nullptr) != 0)
        QSKIP("cannot mount a tmpfs here");
    // The file has to be made while the mount is still writable. Its mode 0644 stays the same
    // throughout, so a change in the attribute can only come from the mount.
    const int fd = ::open((mountPoint + "/f").constData(), O_WRONLY | O_CREAT, 0644);
    ::close(fd);
    std::vector<TSearchRec> entries;
    QCOMPARE(ReadDirectory(mountPoint, entries), 0);
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(entries[0].Attr & faReadOnly, 0);
    // MS_REMOUNT changes the flags of the existing mount, so the file stays in place. A fresh
    // tmpfs would be empty.
    const bool remounted =
        ::mount("none", mountPoint.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    if (remounted) {
        QCOMPARE(ReadDirectory(mountPoint, entries), 0);
        // Root gets the attribute as well: a read-only mount refuses writes even to a user whom
        // the mode bits do not hold back.
        QCOMPARE(entries[0].Attr & faReadOnly, faReadOnly);
    }
    QCOMPARE(::umount(mountPoint.constData()), 0);
    // Checked after unmounting, because a failed QVERIFY returns at once and would leave the tmpfs
    // mounted inside the tree.
    QVERIFY(remounted);
}

QTEST_GUILESS_MAIN(TestDirWalker)
#include "tst_dirwalker.moc"
