// Tests of the file list control on fixture folders: what a listing holds and in which order,
// changes of folder, masks, hidden entries, the tree search, drives, drawing and the keyboard.
// SPDX-License-Identifier: MIT
#include "controls/FILELIST.h"
#include "platform/Attributes.h"
#include "platform/DateTime.h"
#include "platform/ExceptionReporter.h"
#include "platform/FileNames.h"
#include "support/FileTree.h"
#include "support/MountFixture.h"
#include "support/Unprivileged.h"
#include "widgets/Header.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>

#include <memory>
#include <stdexcept>

namespace {

// Leaves ldDrives out, so a listing holds only what the fixture folder and its place in the tree
// give and does not vary with the file systems mounted on the machine. The tests that do ask for
// ldDrives set up a TMountFixture first.
constexpr TListDetails NoDrives{ldSystemDirectories, ldDirectories, ldFiles};

// Takes the name as bytes and converts it with FileNameFromBytes, so that names which are not
// valid UTF-8, such as the \xff folder of treeSearch, can be compared with what the list returns.
QString Path(const TFileTree& tree, const QByteArray& name) {
    return FileNameFromBytes(tree.Path(name));
}

// A list with every entry's name, and its kinds, in list order.
QStringList Names(const TFileList& list) {
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names += list.ItemName(i);
    return names;
}

// Position i here and position i in Names belong to the same entry, so a test can check the two
// lists side by side.
QList<int> Kinds(const TFileList& list) {
    QList<int> kinds;
    for (int i = 0; i < list.Count(); ++i)
        kinds += list.ItemKind(i);
    return kinds;
}

// Compares the whole name, case included, and gives the first match or -1. In a tree search the
// entries are named by full path, so a bare file name finds nothing there.
int IndexOf(const TFileList& list, const QString& name) {
    return int(Names(list).indexOf(name));
}

// The details are set while the list has no folder yet, so the caller's first SetDirectory is the
// first listing and already uses them. The list is not shown; tests that need a viewport or scroll
// bars call show() themselves.
std::unique_ptr<TFileList> MakeList(TListDetails details = NoDrives) {
    auto list = std::make_unique<TFileList>();
    list->SetListDetails(details);
    return list;
}

// The fixture most tests list: two folders and files of several sizes and types.
void SmallTree(TFileTree& tree) {
    // The values are picked so that the sort keys disagree: by size the order is nine (9), ten.TXT
    // (10), b.c (300), where comparing sizes as text would put 10 before 9. By date it is b.c
    // (2019), nine (2020), ten.TXT (2021). The sizes add up to 319, which orderAndKinds expects
    // from ListSize. Changing a file here changes the expected lists of many tests.
    tree.Folder("sub");
    tree.Folder("zdir");
    tree.File("nine", 9);
    tree.File("ten.TXT", 10);
    tree.File("b.c", 300);
    // The times are set after all files are written, since writing a file would move its time to
    // now again.
    tree.Touch("nine", 2020, 1, 1);
    tree.Touch("ten.TXT", 2021, 1, 1);
    tree.Touch("b.c", 2019, 1, 1);
}

// Magenta is neither the white nor the navy that the drawing tests expect, so a pixel that was
// left unpainted fails the comparison. Format_RGB32 keeps alpha at 255, so pixel() can be compared
// directly with qRgb().
QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    return image;
}

// Whether any pixel in rect differs from colour.
bool HasInk(const QImage& image, const QRect& rect, QRgb colour) {
    // right() and bottom() are the last pixels inside a QRect, hence the <=. QRect(150, 0, 73, 16)
    // covers x from 150 to 222. The rectangle has to lie within the image.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != colour)
                return true;
    return false;
}

} // namespace

// QTest::addColumn and QFETCH pass values through QVariant, which needs the type declared. It has
// to stand at global scope and before highlight_data uses it.
Q_DECLARE_METATYPE(TListDetails)

class TestFileList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test pairs a slot with the slot of the same name plus _data: the data slot fills the
    // table first, then the test runs once for each row. Renaming one of a pair means renaming the
    // other.
    void orderAndKinds_data();
    void orderAndKinds();
    void rootHasNoRootOrParent();
    void parentLeavesFolderCurrent();
    void masksListFilesOnce_data();
    void masksListFilesOnce();
    void hiddenEntries();
    void missingFolderKeepsPlace();
    void addFileSkipsAndStops();
    void exceptionKeepsWhatWasFound();
    void emptyDirectoryListsNothing();
    void disabledListOnlyStores();
    void reKeyingReadsNoDisk();
    void reKeyingKeepsTheSelection();
    void treeSearch();
    void namesThatPackedTextsWouldBreak();
    void iconsLoaded();
    void drives_data();
    void drives();
    void drivesAndRootOpenTheirFolders();
    void changeHandlerMayListAgain();
    void highlight_data();
    void highlight();
    void columns();
    void unknownDateShowsQuestionMark();
    void hiddenIconsDrawn();
    void iconsReadOnADarkList();
    void extent();
    void headerFollowsScroll();
    void typeAhead();
    void enterIsDoubleClick();
    void columnWidths();
    void itemHeightFollowsFont_data();
    void itemHeightFollowsFont();
    void selectionCorrection();
    void changesReportedOnce();
    void paintsRowsAndBelow();
};

// Qt Test calls this slot once before the other tests. Fixed formats keep the text drawn in the
// date and time columns, and so its width, independent of the settings the process starts with.
void TestFileList::initTestCase() {
    SetShortDateFormat(QStringLiteral("%m/%d/%y"));
    SetLongTimeFormat(QStringLiteral("%H:%M:%S"));
}

void TestFileList::orderAndKinds_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("sortBy");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("kinds");
    // Written as numbers to pin the values themselves: 3 is the root entry, 4 the parent, 5 a
    // folder and 6 a file, matching the names of each row position by position.
    const QList<int> normal = {3, 4, 5, 5, 6, 6, 6};
    // The inverted order moves the block of files in front of the root, parent and folders. It
    // does not reverse the sorting inside either block.
    const QList<int> inverted = {6, 6, 6, 3, 4, 5, 5};
    QTest::newRow("normal-name") << int(flNormal) << int(sbName)
                                 << QStringList{"/", "..", "sub", "zdir", "b.c", "nine", "ten.TXT"}
                                 << normal;
    // Only the files follow the size key. The root and parent entries stay in front and the
    // folders stay in name order, here and in the other rows.
    QTest::newRow("normal-size") << int(flNormal) << int(sbSize)
                                 << QStringList{"/", "..", "sub", "zdir", "nine", "ten.TXT", "b.c"}
                                 << normal;
    // Sorted by extension without regard to case: c comes before TXT, although upper-case letters
    // have lower codes. A name without an extension, nine, goes last.
    QTest::newRow("normal-type") << int(flNormal) << int(sbType)
                                 << QStringList{"/", "..", "sub", "zdir", "b.c", "ten.TXT", "nine"}
                                 << normal;
    QTest::newRow("normal-date") << int(flNormal) << int(sbDate)
                                 << QStringList{"/", "..", "sub", "zdir", "b.c", "nine", "ten.TXT"}
                                 << normal;
    QTest::newRow("inverted-name")
        << int(flInverted) << int(sbName)
        << QStringList{"b.c", "nine", "ten.TXT", "/", "..", "sub", "zdir"} << inverted;
    QTest::newRow("inverted-size")
        << int(flInverted) << int(sbSize)
        << QStringList{"nine", "ten.TXT", "b.c", "/", "..", "sub", "zdir"} << inverted;
    QTest::newRow("inverted-type")
        << int(flInverted) << int(sbType)
        << QStringList{"b.c", "ten.TXT", "nine", "/", "..", "sub", "zdir"} << inverted;
    QTest::newRow("inverted-date")
        << int(flInverted) << int(sbDate)
        << QStringList{"b.c", "nine", "ten.TXT", "/", "..", "sub", "zdir"} << inverted;
}

void TestFileList::orderAndKinds() {
    QFETCH(int, order);
    QFETCH(int, sortBy);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, kinds);
    TFileTree tree;
    SmallTree(tree);
    auto list = MakeList();
    // Order and sort key are set before the folder, so the very first listing has to come out
    // right, without a later re-sort. Changing the key of a filled list is the subject of the
    // reKeying tests.
    list->SetListOrder(TFileListOrder(order));
    list->SetSortBy(TFileListSortTypes(sortBy));
    list->SetDirectory(tree.RootPath());
    QCOMPARE(list->LastError(), std::int16_t(0));
    QCOMPARE(Names(*list), names);
    QCOMPARE(Kinds(*list), kinds);
    // Five entries are the two folders and three files; the root and parent entries are not
    // counted. The size is 9 + 10 + 300 = 319, so folders add nothing to it.
    QCOMPARE(list->ListCount(), qint64(5));
    QCOMPARE(list->ListSize(), qint64(319));
    const int file = IndexOf(*list, QStringLiteral("nine"));
    QCOMPARE(list->ItemPath(file), Path(tree, "nine"));
    // A file's path is its full name, but the parent entry keeps the relative "..". SetDirectory
    // resolves that against the current folder, so the entry can be passed to it as it is.
    QCOMPARE(list->ItemPath(IndexOf(*list, QStringLiteral(".."))), QStringLiteral(".."));
}

// Lists the machine's real root folder, the one place where ldSystemDirectories must add neither a
// root nor a parent entry.
void TestFileList::rootHasNoRootOrParent() {
    auto list = MakeList();
    list->SetDirectory(QStringLiteral("/"));
    QCOMPARE(list->Directory(), QStringLiteral("/"));
    QVERIFY(!Kinds(*list).contains(ekRoot));
    QVERIFY(!Kinds(*list).contains(ekParent));
    // Guards the two checks above: an empty list would pass them as well.
    QVERIFY(Kinds(*list).contains(ekDirectory));
}

void TestFileList::parentLeavesFolderCurrent() {
    TFileTree tree;
    tree.Folder("DOS");
    tree.Folder("DOS/ALPHA");
    tree.Folder("DOS/UTIL");
    tree.Folder("DOS/UTIL/deep");
    // The text case may change only ShownName. ItemName has to keep the spelling on disk in both
    // passes, because paths are built from it and the file system tells UTIL from util.
    for (TTextCase textCase : {tcUpperCase, tcLowerCase}) {
        auto list = MakeList();
        list->SetTextCase(textCase);
        list->SetDirectory(Path(tree, "DOS/UTIL/deep"));
        // The list resolves ".." against its own folder and, when the new folder holds the one
        // just left, makes that entry current: from DOS/UTIL/deep the current entry in DOS/UTIL is
        // deep.
        list->SetDirectory(QStringLiteral(".."));
        QCOMPARE(list->Directory(), Path(tree, "DOS/UTIL"));
        QCOMPARE(list->ItemName(list->ItemIndex()), QStringLiteral("deep"));
        list->SetDirectory(QStringLiteral(".."));
        QCOMPARE(list->Directory(), Path(tree, "DOS"));
        QCOMPARE(list->ItemName(list->ItemIndex()), QStringLiteral("UTIL"));
        QCOMPARE(list->ShownName(list->ItemIndex()),
                 textCase == tcUpperCase ? QStringLiteral("UTIL") : QStringLiteral("util"));
        // Changing the details lists again at once. The entry for a new file then comes first, and
        // its text is NEW in both passes, so the lower-case setting does not reach it.
        list->SetListDetails({ldNewFile, ldDirectories});
        QCOMPARE(list->ShownName(0), QStringLiteral("NEW"));
    }
    // Going up by a full name (as the root entry does) works the same; a sibling whose name
    // starts like the folder that was left is no way up.
    tree.Folder("DOS/UT");
    // Set against a plain prefix test. DOS/UTIL starts with DOS/UT, and cutting that prefix plus
    // one character for the separator leaves "L". This folder exists so that such a mistake would
    // find an entry to select, where -1 is expected.
    tree.Folder("DOS/UT/L");
    auto list = MakeList();
    list->SetDirectory(Path(tree, "DOS/UTIL/deep"));
    // Goes up three levels in one step. The current entry must be the part of the old path that
    // lies directly in the new folder, DOS, and not the last part, deep.
    list->SetDirectory(tree.RootPath());
    QCOMPARE(list->ItemName(list->ItemIndex()), QStringLiteral("DOS"));
    list->SetDirectory(Path(tree, "DOS/UTIL"));
    list->SetDirectory(Path(tree, "DOS/UT"));
    QCOMPARE(list->ItemIndex(), -1);
}

void TestFileList::masksListFilesOnce_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("files");
    // The masks are in upper case and the files in lower case, so this row also requires matching
    // without regard to case.
    QTest::newRow("blank-separated") << "*.BMP *.PCX" << QStringList{"photo.bmp", "pic.pcx"};
    QTest::newRow("comma-separated") << "*.bmp,*.PCX" << QStringList{"photo.bmp", "pic.pcx"};
    // photo.bmp matches both masks and must still appear once, while pic.pcx comes in through p*
    // alone.
    QTest::newRow("two-masks-one-file") << "*.bmp p*" << QStringList{"photo.bmp", "pic.pcx"};
    // A mask that ends in a dot stands for names without an extension, so of the four files only
    // README remains.
    QTest::newRow("no-extension") << "*." << QStringList{"README"};
    // A mask of blanks contains no mask at all and lists no file; it is not read as "everything".
    QTest::newRow("blank-mask-lists-none") << "  " << QStringList{};
}

void TestFileList::masksListFilesOnce() {
    QFETCH(QString, mask);
    QFETCH(QStringList, files);
    TFileTree tree;
    tree.File("photo.bmp");
    tree.File("pic.pcx");
    tree.File("README");
    tree.File("a.txt");
    // With ldFiles alone there is no root, parent or folder entry, so the names can be compared
    // with the expected files directly.
    auto list = MakeList({ldFiles});
    int added = 0;
    connect(list.get(), &TFileList::OnAddFile, this,
            [&](TSearchRec&, const QString&, bool&, std::int16_t&) { ++added; });
    // The mask goes first, while no folder is set. The other way round, SetDirectory would list
    // all four files with the counter already connected, and the count would no longer equal the
    // number of matching files.
    list->SetFileMask(mask);
    list->SetDirectory(tree.RootPath());
    QCOMPARE(Names(*list), files);
    // The handler runs once for each file that passes the mask. A file matched by two masks must
    // not reach it twice, even if the list then dropped the duplicate.
    QCOMPARE(added, int(files.size()));
}

// Names with a leading dot count as hidden, and the FIFO counts as a system file. Both are left
// out until SetShowSystemFiles(true), and so is entering a hidden folder.
void TestFileList::hiddenEntries() {
    TFileTree tree;
    tree.File(".hidden.txt");
    tree.File(".HIDPROG.EXE");
    tree.File("shown.txt");
    tree.Fifo("pipe");
    tree.Folder(".dotdir");
    tree.Folder(".dotdir/child");
    auto list = MakeList();
    list->SetDirectory(tree.RootPath());
    QCOMPARE(Names(*list), QStringList({"/", "..", "shown.txt"}));
    // The folder exists, but with hidden entries off it is refused with the same error 3 as a
    // missing one, and the list stays where it was.
    list->SetDirectory(QStringLiteral(".dotdir"));
    QCOMPARE(list->LastError(), std::int16_t(3));
    QCOMPARE(list->Directory(), tree.RootPath());

    list->SetShowSystemFiles(true);
    // The setting lists again at once. Sorting ignores case: .hidden.txt precedes .HIDPROG.EXE
    // because d comes before p, while a comparison by character code would put the upper-case H
    // first.
    QCOMPARE(Names(*list), QStringList({"/", "..", ".dotdir", ".hidden.txt", ".HIDPROG.EXE", "pipe",
                                        "shown.txt"}));
    const int program = IndexOf(*list, QStringLiteral(".HIDPROG.EXE"));
    // ItemIcon gives the plain program icon even for a hidden file. The hidden variant, 28, is
    // picked only when the entry is drawn, as hiddenIconsDrawn checks.
    QCOMPARE(int(list->ItemIcon(program)), 10);
    QCOMPARE(int(list->ItemAttr(program)), int(faHidden));
    QCOMPARE(int(list->ItemAttr(IndexOf(*list, QStringLiteral("pipe")))), int(faSystem));
    QCOMPARE(int(list->ItemAttr(IndexOf(*list, QStringLiteral(".dotdir")))),
             int(faHidden | faDirectory));
    list->SetDirectory(QStringLiteral(".dotdir/child"));
    QCOMPARE(list->LastError(), std::int16_t(0));

    // ".." of a dot-folder's child is that hidden folder.
    list->SetShowSystemFiles(false);
    // Turning the setting off while inside a hidden folder leaves the list there, but the way up
    // is judged like any other change of folder: .dotdir is hidden, so the result is error 3 and
    // the place is kept.
    list->SetDirectory(QStringLiteral(".."));
    QCOMPARE(list->LastError(), std::int16_t(3));
    QCOMPARE(list->Directory(), Path(tree, ".dotdir/child"));
}

// Contrasts two ways of failing. SetDirectory leaves the error in LastError, while SetLocation
// returns it, puts mask and folder back together and leaves LastError at 0.
void TestFileList::missingFolderKeepsPlace() {
    TFileTree tree;
    SmallTree(tree);
    auto list = MakeList();
    list->SetFileMask(QStringLiteral("*.TXT"));
    list->SetDirectory(tree.RootPath());
    const QStringList before = Names(*list);
    list->SetDirectory(Path(tree, "none"));
    QCOMPARE(list->LastError(), std::int16_t(3));
    QCOMPARE(list->Directory(), tree.RootPath());
    QCOMPARE(Names(*list), before);

    QCOMPARE(list->SetLocation(QStringLiteral("*.C"), Path(tree, "none")), std::int16_t(3));
    QCOMPARE(list->FileMask(), QStringLiteral("*.TXT"));
    QCOMPARE(list->Directory(), tree.RootPath());
    QCOMPARE(Names(*list), before);
    QCOMPARE(list->LastError(), std::int16_t(0));

    // The relative name is resolved against the folder that survived the failed call, which also
    // shows that the failure did not leave half of the new place behind.
    QCOMPARE(list->SetLocation(QStringLiteral("*.C"), QStringLiteral("sub")), std::int16_t(0));
    QCOMPARE(list->Directory(), Path(tree, "sub"));
    QCOMPARE(list->FileMask(), QStringLiteral("*.C"));
}

// Checks both ways in which an OnAddFile handler can steer a tree search: clearing ok skips one
// entry, and setting a non-zero error ends the whole search.
void TestFileList::addFileSkipsAndStops() {
    TFileTree tree;
    tree.File("top.txt");
    tree.Folder("sub");
    tree.File("sub/inner.txt");
    tree.File("sub/other.txt");
    tree.Folder("sub/deeper");
    tree.File("sub/deeper/deep.txt");
    {
        auto list = MakeList({ldFiles});
        list->SetSearchMode(smSubDirectories);
        QStringList folders;
        connect(list.get(), &TFileList::OnAddFile, this,
                [&](TSearchRec& rec, const QString& path, bool& ok, std::int16_t&) {
                    // The handler is called for folders as well as files. For a folder the path is
                    // the folder itself; for a file it is the folder that holds it, which the
                    // second block relies on. Clearing ok for a folder keeps the search from
                    // entering it, so sub/deeper is never reported.
                    if (rec.Attr & faDirectory) {
                        folders += path;
                        ok = false;
                    }
                });
        list->SetDirectory(tree.RootPath());
        QCOMPARE(folders, QStringList{Path(tree, "sub")});
        QCOMPARE(Names(*list), QStringList({Path(tree, "top.txt")}));
        QCOMPARE(Kinds(*list), QList<int>{ekFile});
    }
    {
        auto list = MakeList();
        list->SetSearchMode(smSubDirectories);
        int calls = 0;
        int callsAtStop = 0;
        connect(list.get(), &TFileList::OnAddFile, this,
                [&](TSearchRec& rec, const QString& path, bool&, std::int16_t& error) {
                    ++calls;
                    // The error is set only once, and the number of calls is noted at that moment.
                    // Any further call would raise calls above callsAtStop, so comparing the two
                    // later proves that the search stopped at once.
                    if (!(rec.Attr & faDirectory) && path == Path(tree, "sub") && !callsAtStop) {
                        error = 77;
                        callsAtStop = calls;
                    }
                });
        QCOMPARE(list->SetLocation(QStringLiteral("*.txt"), tree.RootPath()), std::int16_t(77));
        QCOMPARE(list->LastError(), std::int16_t(77));
        QCOMPARE(calls, callsAtStop);
        // A search stopped by its handler keeps the new place and what it found.
        QCOMPARE(list->Directory(), tree.RootPath());
        // Two files are top.txt and the one the handler was called for, so the entry that brings
        // the error is still kept. Which of inner.txt and other.txt that is depends on the order
        // of the disk, so the test does not name it.
        QCOMPARE(Kinds(*list).count(ekFile), 2);
        QVERIFY(Names(*list).contains(Path(tree, "top.txt")));
        QVERIFY(!Names(*list).contains(Path(tree, "sub/deeper/deep.txt")));
    }
}

void TestFileList::exceptionKeepsWhatWasFound() {
    TFileTree tree;
    SmallTree(tree);
    int reported = 0;
    // The reporter learns the type by rethrowing the current exception, so it works only when
    // called while a catch block is handling one. A bare throw at any other time ends the program.
    SetExceptionReporter([&] {
        try {
            throw;
        } catch (const std::runtime_error&) {
            ++reported;
        }
    });
    auto list = MakeList();
    list->SetDirectory(tree.RootPath());
    // Makes an entry other than the first current, so that the check at the end can tell a
    // restored selection from a default one.
    list->SetItemIndex(IndexOf(*list, QStringLiteral("zdir")));
    int files = 0;
    connect(list.get(), &TFileList::OnAddFile, this,
            [&](TSearchRec&, const QString&, bool&, std::int16_t&) {
                // The handler runs for files only here. The first is accepted and the second
                // throws, so the list must end with both folders and exactly one file. The folder
                // is read in disk order, which is why the kinds are compared and not the names.
                if (++files == 2)
                    throw std::runtime_error("out of memory");
            });
    // Both spies are created after the first listing, so they count what Rescan alone emits. The
    // end of the search and the change must be reported even when the handler throws.
    QSignalSpy ends(list.get(), &TFileList::OnSearchEnd);
    QSignalSpy changes(list.get(), &TFileList::OnChange);
    list->Rescan();
    // Removed before the checks because a failing QCOMPARE returns from the function at once. The
    // reporter refers to the local variable reported and would otherwise outlive it.
    SetExceptionReporter({});
    QCOMPARE(reported, 1);
    QCOMPARE(ends.count(), 1);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(Kinds(*list), QList<int>({ekRoot, ekParent, ekDirectory, ekDirectory, ekFile}));
    QCOMPARE(list->ItemName(list->ItemIndex()), QStringLiteral("zdir"));
    // The override cursor is application-wide. If the exception left the busy cursor in place, it
    // would stay on for everything that runs afterwards.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Having no folder is a valid state: mask and settings can be changed, nothing is listed and the
// error is 0. A relative name in that state is an error, 3, because there is no folder to complete
// it with.
void TestFileList::emptyDirectoryListsNothing() {
    auto list = MakeList();
    QSignalSpy changes(list.get(), &TFileList::OnChange);
    list->SetFileMask(QStringLiteral("*.TXT"));
    list->SetShowSystemFiles(true);
    list->SetDirectory(QString());
    QCOMPARE(list->Count(), 0);
    QCOMPARE(list->Directory(), QString());
    QCOMPARE(list->LastError(), std::int16_t(0));
    // A relative name has nothing to be taken from: the process's folder never lists.
    list->SetDirectory(QStringLiteral("tmp"));
    QCOMPARE(list->Count(), 0);
    QCOMPARE(list->LastError(), std::int16_t(3));
}

void TestFileList::disabledListOnlyStores() {
    TFileTree tree;
    SmallTree(tree);
    QWidget dialog;
    // The dialog is the list's parent and would delete it too. Since the list is declared after
    // the dialog, the unique_ptr destroys it first and it leaves the dialog's children; swapping
    // the two would delete it twice.
    auto list = std::make_unique<TFileList>(&dialog);
    list->SetListDetails(NoDrives);
    list->setEnabled(false);
    QSignalSpy changes(list.get(), &TFileList::OnChange);
    list->SetDirectory(tree.RootPath());
    list->SetFileMask(QStringLiteral("*.c"));
    // A disabled list still completes names against the folder it has stored, so "sub" becomes a
    // full path without the disk being listed. The "../zdir" below is taken from that stored
    // folder in turn.
    list->SetDirectory(QStringLiteral("sub"));
    QCOMPARE(list->Count(), 0);
    QCOMPARE(list->Directory(), Path(tree, "sub"));
    QCOMPARE(list->SetLocation(QStringLiteral("*.TXT"), QStringLiteral("../zdir")),
             std::int16_t(0));
    QCOMPARE(list->Directory(), Path(tree, "zdir"));
    QCOMPARE(list->Count(), 0);
    QCOMPARE(changes.count(), 0);
    // Enabling lists nothing by itself; a disabled dialog around the list does not stop it.
    list->setEnabled(true);
    QCOMPARE(list->Count(), 0);
    // Qt reports a child of a disabled widget as disabled too, so isEnabled() alone cannot decide
    // here. Only the list's own setting may stop it from listing.
    dialog.setEnabled(false);
    list->SetDirectory(QStringLiteral(".."));
    // The one listing uses what was stored meanwhile: ".." from zdir gives the fixture's root and
    // the mask is *.TXT. The mask thins out files only, so both folders are still there.
    QCOMPARE(Names(*list), QStringList({"/", "..", "sub", "zdir", "ten.TXT"}));
    QCOMPARE(changes.count(), 1);
}

void TestFileList::reKeyingReadsNoDisk() {
    TFileTree tree;
    SmallTree(tree);
    auto list = MakeList({ldFiles});
    list->SetDirectory(tree.RootPath());
    list->SetItemIndex(IndexOf(*list, QStringLiteral("ten.TXT")));
    // With the files gone, a sort that read the folder again would come back empty. Names, sizes
    // and dates therefore have to come from the entries kept in memory.
    for (const char* name : {"nine", "ten.TXT", "b.c"})
        QCOMPARE(::unlink(tree.Path(name).constData()), 0);
    QSignalSpy changes(list.get(), &TFileList::OnChange);
    list->SetSortBy(sbSize);
    QCOMPARE(Names(*list), QStringList({"nine", "ten.TXT", "b.c"}));
    // The current entry follows its file, not its position: ten.TXT goes from index 2 in name
    // order to index 1 in size order. As the same entry stays current, OnChange must stay silent.
    QCOMPARE(list->ItemName(list->ItemIndex()), QStringLiteral("ten.TXT"));
    list->SetSortBy(sbDate);
    QCOMPARE(Names(*list), QStringList({"b.c", "nine", "ten.TXT"}));
    QCOMPARE(changes.count(), 0);
}

void TestFileList::reKeyingKeepsTheSelection() {
    TFileTree tree;
    SmallTree(tree);
    auto list = MakeList({ldFiles});
    list->SetMultiSelect(true);
    list->SetDirectory(tree.RootPath());
    // In name order b.c is 0, nine is 1 and ten.TXT is 2. After sorting by size nine is 0, ten.TXT
    // is 1 and b.c is 2, so the selected positions change from 0 and 1 to 0 and 2.
    list->SetSelected(IndexOf(*list, QStringLiteral("b.c")), true);
    list->SetSelected(IndexOf(*list, QStringLiteral("nine")), true);
    // With multiple selection the current entry is kept apart from the selected ones. Making
    // ten.TXT current neither selects it nor clears the other two, and all three facts must
    // survive the sort.
    list->SetItemIndex(IndexOf(*list, QStringLiteral("ten.TXT")));
    list->SetSortBy(sbSize);
    QCOMPARE(Names(*list), QStringList({"nine", "ten.TXT", "b.c"}));
    QCOMPARE(list->Selected(0), true);
    QCOMPARE(list->Selected(1), false);
    QCOMPARE(list->Selected(2), true);
    QCOMPARE(list->ItemIndex(), 1);
}

void TestFileList::treeSearch() {
    TFileTree tree;
    tree.File("top.bmp");
    tree.Folder("sub");
    tree.File("sub/inner.bmp");
    tree.File("sub/skip.txt");
    // A single \xff byte is not valid UTF-8, so this name must survive the way to QString and
    // back. In the literal the hyphen also ends the hex escape; a hex digit right after \xff would
    // be read as part of it.
    tree.Folder("sub/\xff-folder");
    tree.File("sub/\xff-folder/deep.bmp");
    tree.Folder("closed");
    tree.File("closed/secret.bmp");
    tree.Folder(".dot");
    tree.File(".dot/hidden.bmp");
    // A link back to the folder itself. A search that followed it would find the same files again
    // under loop/, without a natural end.
    tree.Link("loop", ".");
    QCOMPARE(::chmod(tree.Path("closed").constData(), 0), 0);
    auto list = MakeList();
    list->SetFileMask(QStringLiteral("*.bmp"));
    list->SetSearchMode(smSubDirectories);
    QSignalSpy begins(list.get(), &TFileList::OnSearchBegin);
    QSignalSpy ends(list.get(), &TFileList::OnSearchEnd);
    // Mode 0 does not keep root out of a folder, so the search has to run without those rights for
    // closed to be really closed. Works() makes the test fail where that could not be arranged,
    // instead of checking nothing.
    TUnprivileged unprivileged(tree.RootPath());
    QVERIFY(unprivileged.Works());
    list->SetDirectory(tree.RootPath());
    // The unreadable folder and the hidden one are passed over without an error. The begin and end
    // signals come once for the whole tree, not for each folder.
    QCOMPARE(list->LastError(), std::int16_t(0));
    QCOMPARE(begins.count(), 1);
    QCOMPARE(ends.count(), 1);
    const QStringList expected = {Path(tree, "sub/inner.bmp"),
                                  Path(tree, "sub/\xff-folder/deep.bmp"), Path(tree, "top.bmp")};
    QStringList files;
    for (int i = 0; i < list->Count(); ++i)
        if (list->ItemKind(i) == ekFile) {
            // In a tree search an entry's name is already its full path, because files of
            // different folders share one list. The stat call then checks that the name, turned
            // back into bytes, still finds the file.
            QCOMPARE(list->ItemPath(i), list->ItemName(i));
            struct stat st {};
            QCOMPARE(::stat(FileNameToBytes(list->ItemPath(i)).constData(), &st), 0);
            files += list->ItemName(i);
        }
    // Both sides are sorted because this test is about which files are found, not about their
    // order.
    files.sort();
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(files, sorted);
    // Folders are searched but not listed, although the list's details include ldDirectories.
    QVERIFY(!Kinds(*list).contains(ekDirectory));
}

// Each name would be damaged if entries were packed into one text: a separator inside the name, a
// leading blank, a byte that is not UTF-8, and a name that is the start of another.
void TestFileList::namesThatPackedTextsWouldBreak() {
    TFileTree tree;
    tree.File("a|b");
    tree.File(" lead");
    tree.File("caf\xe9.txt");
    tree.File("a");
    // 5368709120 bytes are 5 GiB, more than 32 bits can hold. A size cut to 32 bits would come out
    // as 1073741824.
    tree.File("huge.bin", 5368709120LL);
    auto list = MakeList({ldFiles});
    list->SetDirectory(tree.RootPath());
    QCOMPARE(Names(*list),
             QStringList({" lead", "a", "a|b", FileNameFromBytes("caf\xe9.txt"), "huge.bin"}));
    for (int i = 0; i < list->Count(); ++i) {
        struct stat st {};
        QVERIFY(::stat(FileNameToBytes(list->ItemPath(i)).constData(), &st) == 0);
    }
    QCOMPARE(list->ItemSize(IndexOf(*list, QStringLiteral("huge.bin"))), qint64(5368709120LL));
    QCOMPARE(list->ListSize(), qint64(5368709120LL));

    // Names and full paths longer than the 255 characters of a packed entry stay whole.
    const QByteArray longName = QByteArray(250, 'n') + ".txt";
    QByteArray deep;
    for (int level = 0; level < 6; ++level) {
        // Each round adds a level of 60 characters and creates it at once, so a parent exists
        // before its child. Six levels and five slashes make 365 characters, and with a slash and
        // the 254 of the file name 620, hence the check for more than 600.
        deep += (deep.isEmpty() ? "" : "/") + QByteArray(60, char('a' + level));
        tree.Folder(deep);
    }
    tree.File(deep + '/' + longName);
    list->SetFileMask(QStringLiteral("n*.txt"));
    list->SetSearchMode(smSubDirectories);
    QCOMPARE(Names(*list), QStringList{Path(tree, deep + '/' + longName)});
    QVERIFY(list->ItemPath(0).size() > 600);
    struct stat st {};
    QCOMPARE(::stat(FileNameToBytes(list->ItemPath(0)).constData(), &st), 0);
    QCOMPARE(list->ShownName(0), list->ItemName(0));
}

void TestFileList::iconsLoaded() {
    // The sixteen standard VGA colours. Icons may use no others, so a wrongly decoded palette
    // shows up as a pixel outside this list.
    const QList<QRgb> standard = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
        qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    TFileList list;
    QList<QImage> seen;
    // Icon numbers start at 1. The size, the colours and the comparison with all icons seen so far
    // would each catch a number that loads the wrong picture or repeats another one.
    for (int number = 1; number <= 28; ++number) {
        const QImage icon = list.Icon(number).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(icon.size(), QSize(16, 14));
        bool background = false;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 16; ++x) {
                QVERIFY2(standard.contains(icon.pixel(x, y) | 0xFF000000u),
                         qPrintable(QString::number(number)));
                // Maroon, (128, 0, 0), marks the transparent part: drawing replaces it with the
                // entry's background. An icon without it would show as a solid block.
                background = background || icon.pixel(x, y) == qRgb(128, 0, 0);
            }
        QVERIFY(background);
        QVERIFY2(!seen.contains(icon), qPrintable(QString::number(number)));
        seen += icon;
    }
}

// The expected name is the mount point followed by a suffix: a colon, then the label in brackets
// or the remote name where there is one. The icon column also tells the kind of drive: 1
// removable, 2 fixed, 3 network, 4 CD-ROM, 5 RAM disk.
void TestFileList::drives_data() {
    QTest::addColumn<QString>("mountPoint");
    QTest::addColumn<int>("textCase");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("icon");
    QTest::newRow("fixed-label-upper") << "/" << int(tcUpperCase) << "/: [SYSTEMDISK1]" << 2;
    QTest::newRow("fixed-label-lower") << "/" << int(tcLowerCase) << "/: [systemdisk1]" << 2;
    // Upper case does not mean that a label is converted: My Disk keeps its mixed spelling. Lower
    // case, in the rows around it, does change the label.
    QTest::newRow("label-kept-as-is") << "/home" << int(tcUpperCase) << "/home: [My Disk]" << 2;
    QTest::newRow("removable-no-suffix") << "/mnt/stick" << int(tcUpperCase) << "/mnt/stick:" << 1;
    QTest::newRow("network-remote-name")
        << "/mnt/share" << int(tcUpperCase) << "/mnt/share: //server/share" << 3;
    QTest::newRow("cd-rom") << "/mnt/cd" << int(tcUpperCase) << "/mnt/cd:" << 4;
    QTest::newRow("ram-disk-no-label") << "/tmp" << int(tcLowerCase) << "/tmp:" << 5;
    QTest::newRow("dotted-label-lower")
        << "/mnt/my disk" << int(tcLowerCase) << "/mnt/my disk: [v1.2.3]" << 2;
}

void TestFileList::drives() {
    QFETCH(QString, mountPoint);
    QFETCH(int, textCase);
    QFETCH(QString, name);
    QFETCH(int, icon);
    // Stands in for the machine's own mounts and has to exist before the list is filled, since the
    // drive entries are read at that moment.
    TMountFixture fixture;
    TFileTree tree;
    auto list = MakeList({ldDrives});
    list->SetTextCase(TTextCase(textCase));
    list->SetDirectory(tree.RootPath());
    const int index = IndexOf(*list, name);
    QVERIFY(index >= 0);
    QCOMPARE(list->ItemKind(index), ekDrive);
    QCOMPARE(list->ShownName(index), textCase == tcLowerCase ? name.toLower() : name);
    QCOMPARE(int(list->ItemIcon(index)), icon);
    // Cuts the mount point off the expected name, so the text functions can be checked against the
    // same table: "/home: [My Disk]" leaves ": [My Disk]".
    const QString suffix = name.mid(mountPoint.size());
    if (icon == 2 || icon == 3)
        QCOMPARE(DriveNetText(mountPoint, TTextCase(textCase)), suffix);
    // A suffix starting with ": /" is a remote name, not a label, so DriveLabelText is not
    // compared with it. For the RAM disk without a label the suffix is just ":".
    if (icon == 5 || (icon == 2 && !suffix.startsWith(QStringLiteral(": /"))))
        QCOMPARE(DriveLabelText(mountPoint, TTextCase(textCase)), suffix);
    QCOMPARE(IsCDROMDrive(mountPoint), icon == 4);
    QCOMPARE(IsRAMDrive(mountPoint), icon == 5);
}

void TestFileList::drivesAndRootOpenTheirFolders() {
    TMountFixture fixture;
    TFileTree tree;
    tree.Folder("sub");
    auto list = MakeList({ldDrives, ldSystemDirectories, ldDirectories});
    list->SetDirectory(Path(tree, "sub"));
    // The fixture mounts a file system at /tmp, where the temporary folders are.
    if (!tree.RootPath().startsWith(QStringLiteral("/tmp/")))
        QSKIP("the fixture folder is not under /tmp");
    const int root = IndexOf(*list, QStringLiteral("/"));
    // The root entry opens the root of the drive that holds the current folder, here /tmp, and not
    // the root of the whole tree.
    QCOMPARE(list->ItemPath(root), QStringLiteral("/tmp"));
    const int ramDisk = IndexOf(*list, QStringLiteral("/tmp:"));
    // The entry of the drive one is already on opens the current folder, so choosing it does not
    // lose the place. Other drives, such as /mnt/cd, open at their mount point.
    QCOMPARE(list->ItemPath(ramDisk), Path(tree, "sub"));
    QCOMPARE(list->ItemPath(IndexOf(*list, QStringLiteral("/mnt/cd:"))), QStringLiteral("/mnt/cd"));
    // A mount point is a folder of the one tree: its root entry leads up to the drive holding it.
    list->SetDirectory(QStringLiteral("/tmp"));
    QVERIFY(Kinds(*list).contains(ekParent));
    QCOMPARE(list->ItemPath(IndexOf(*list, QStringLiteral("/"))), QStringLiteral("/"));
    list->SetDirectory(QStringLiteral(".."));
    QCOMPARE(list->Directory(), QStringLiteral("/"));
    QCOMPARE(GetVolumeLabel(QStringLiteral("/")), QStringLiteral("SYSTEMDISK1"));
    QCOMPARE(DriveMountPoints(),
             QStringList({"/", "/home", "/mnt/stick", "/mnt/share", "/mnt/cd", "/tmp",
                          "/media/bob/USB", "/mnt/my disk", "/mnt/over", "/srv/files"}));
    // /proc is mounted as well but holds no files of the user's, so it counts as no drive and is
    // missing from the mount points above.
    QCOMPARE(GetDriveKind(QStringLiteral("/proc")), std::uint8_t(dkNone));
}

// The handler lists another folder while Rescan is still reporting its change. Whatever Rescan
// does afterwards must work on the new entries and not on positions it remembered.
void TestFileList::changeHandlerMayListAgain() {
    TFileTree tree;
    SmallTree(tree);
    auto list = MakeList();
    list->SetDirectory(tree.RootPath());
    // Index 6 of seven entries. The handler's folder has only two, so putting the old index back
    // after the signal would point past the end.
    list->SetItemIndex(list->Count() - 1);
    bool once = true;
    connect(list.get(), &TFileList::OnChange, this, [&] {
        // The listing inside the handler reports a change itself, so without this flag the handler
        // would call itself again.
        if (once) {
            once = false;
            list->SetDirectory(QStringLiteral("zdir"));
        }
    });
    list->Rescan();
    QCOMPARE(list->Directory(), Path(tree, "zdir"));
    QCOMPARE(Names(*list), QStringList({"/", ".."}));
    QVERIFY(list->ItemIndex() < list->Count());
}

void TestFileList::highlight_data() {
    QTest::addColumn<TListDetails>("details");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("highlighted");
    const TListDetails mixed{ldDrives, ldSystemDirectories, ldDirectories, ldFiles};
    // Whether a selected entry is highlighted depends on what else is listed. A drive gets the bar
    // only in a list of drives, and a folder only next to files, as the following rows show.
    QTest::newRow("drive-in-mixed-list") << mixed << "/tmp:" << false;
    QTest::newRow("drive-in-drive-list") << TListDetails{ldDrives} << "/tmp:" << true;
    QTest::newRow("parent-entry") << mixed << ".." << false;
    QTest::newRow("folder-with-files") << mixed << "sub" << true;
    QTest::newRow("folder-without-files")
        << TListDetails{ldSystemDirectories, ldDirectories} << "sub" << false;
    QTest::newRow("file") << mixed << "nine" << true;
}

void TestFileList::highlight() {
    QFETCH(TListDetails, details);
    QFETCH(QString, name);
    QFETCH(bool, highlighted);
    TMountFixture fixture;
    TFileTree tree;
    SmallTree(tree);
    auto list = MakeList(details);
    list->SetColor(clWhite);
    list->SetHighlightBG(clNavy);
    list->SetDirectory(tree.RootPath());
    const int index = IndexOf(*list, name);
    QVERIFY(index >= 0);
    QImage image = Blank(200, 16);
    TCanvas canvas(image);
    canvas.Font = list->Font();
    canvas.Brush.Color = clWhite;
    // Draws the entry as selected straight into an image, so neither a window nor the keyboard
    // focus plays a part.
    list->DrawItem(canvas, index, QRect(0, 0, 200, 16), odSelected);
    // The top right pixel lies beyond the short names, so it shows the bare background: navy with
    // the highlight, white without.
    QCOMPARE(image.pixel(199, 0), highlighted ? qRgb(0, 0, 128) : qRgb(255, 255, 255));
}

void TestFileList::columns() {
    TFileTree tree;
    tree.Folder("sub");
    tree.File("file.txt", 1234567);
    tree.Touch("sub", 2022, 5, 6);
    tree.Touch("file.txt", 2022, 5, 6);
    auto list = MakeList();
    list->SetColor(clWhite);
    list->SetFileDetails({fdName, fdSize, fdDate, fdTime, fdAttr});
    list->SetDirectory(tree.RootPath());
    // The default widths of name, size, date, time and attributes, 430 in all. The last pixel of
    // each column is its separator: 149, 224, 294, 384 and 429.
    const int width = 150 + 75 + 70 + 90 + 45;
    QCOMPARE(list->Extent(), width);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb gray = ColorToQColor(clGrayText).rgb();
    auto draw = [&](const QString& name) {
        QImage image = Blank(width, 16);
        TCanvas canvas(image);
        canvas.Font = list->Font();
        canvas.Brush.Color = clWhite;
        list->DrawItem(canvas, IndexOf(*list, name), QRect(0, 0, width, 16), 0);
        return image;
    };
    const QImage folder = draw(QStringLiteral("sub"));
    const QImage file = draw(QStringLiteral("file.txt"));
    const QImage parent = draw(QStringLiteral(".."));
    // Separators at the right edge of each column.
    for (int x : {149, 224, 294, 384, 429})
        for (const QImage* image : {&folder, &file, &parent})
            QCOMPARE(image->pixel(x, 8), gray);
    // The cells stop short of their separators, which would count as ink: this one covers 150 to
    // 222, with the separator at 224.
    const QRect size(150, 0, 73, 16);
    const QRect date(225, 0, 68, 16);
    QVERIFY(HasInk(file, size, white));
    // A folder has a date but no size, and the parent entry has neither.
    QVERIFY(!HasInk(folder, size, white));
    QVERIFY(HasInk(folder, date, white));
    QVERIFY(!HasInk(parent, date, white));
    QVERIFY(!HasInk(parent, size, white));
    // Right-aligned: the two pixels before each separator stay clear.
    QVERIFY(!HasInk(file, QRect(222, 0, 2, 16), white));
    // The icon's maroon background becomes the entry's background.
    for (int y = 1; y < 15; ++y)
        for (int x = 2; x < 18; ++x)
            QVERIFY(folder.pixel(x, y) != qRgb(128, 0, 0));
}

void TestFileList::unknownDateShowsQuestionMark() {
    TFileTree tree;
    tree.File("old.txt");
    // A time this old cannot be represented by the list and is kept as 0, which the columns show
    // as a question mark instead of a made-up date.
    tree.Touch("old.txt", 1975, 1, 1);
    auto list = MakeList({ldFiles});
    list->SetColor(clWhite);
    list->SetFileDetails({fdDate, fdTime});
    list->SetDirectory(tree.RootPath());
    QCOMPARE(list->ItemTime(0), 0u);
    QImage image = Blank(160, 16);
    TCanvas canvas(image);
    canvas.Font = list->Font();
    canvas.Brush.Color = clWhite;
    list->DrawItem(canvas, 0, QRect(0, 0, 160, 16), 0);
    // The expected cells are drawn with the list's own font and the same flags, so the comparison
    // holds whichever font the machine supplies. The cells are 2 pixels narrower than their
    // columns of 70 and 90.
    QImage expected = Blank(160, 16);
    TCanvas reference(expected);
    reference.Font = list->Font();
    reference.Brush.Color = clWhite;
    reference.FillRect(QRect(0, 0, 160, 16));
    // With a clear brush the text is drawn without a background of its own, over the white filled
    // just before.
    reference.Brush.Style = bsClear;
    QRect dateCell(0, 0, 68, 16);
    reference.DrawText(QStringLiteral("?"), dateCell, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    QRect timeCell(70, 0, 88, 16);
    reference.DrawText(QStringLiteral("?"), timeCell, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    // Left of the question mark sits the icon, which every entry has.
    QCOMPARE(image.copy(20, 0, 49, 16), expected.copy(20, 0, 49, 16));
    QCOMPARE(image.copy(70, 0, 89, 16), expected.copy(70, 0, 89, 16));
}

void TestFileList::hiddenIconsDrawn() {
    TFileTree tree;
    tree.File(".HIDPROG.EXE");
    tree.File(".hidden.txt");
    tree.Folder(".dotdir");
    tree.File("RUN.EXE");
    auto list = MakeList();
    list->SetShowSystemFiles(true);
    list->SetColor(clWhite);
    list->SetDirectory(tree.RootPath());
    // The numbers are the icons as drawn. A hidden program appears as 28, while the visible
    // RUN.EXE uses the 10 that ItemIcon reports for both.
    const QList<std::pair<QString, int>> cases = {
        {".HIDPROG.EXE", 28}, {".hidden.txt", 20}, {".dotdir", 27}, {"RUN.EXE", 10}, {"..", 7}};
    const int height = list->ItemHeight();
    for (const auto& [name, number] : cases) {
        QImage image = Blank(100, height);
        TCanvas canvas(image);
        canvas.Font = list->Font();
        canvas.Brush.Color = clWhite;
        list->DrawItem(canvas, IndexOf(*list, name), QRect(0, 0, 100, height), 0);
        QImage expected = Blank(16, 14);
        TCanvas reference(expected);
        reference.Brush.Color = clWhite;
        // BrushCopy puts the brush colour in place of maroon, just as drawing an entry has to.
        reference.BrushCopy(QRect(0, 0, 16, 14), list->Icon(number), QRect(0, 0, 16, 14), clMaroon);
        // The icon starts 2 pixels from the left and is centred: with a height of 16 its 14 rows
        // begin at 8 - 7 = 1.
        QVERIFY2(image.copy(2, height / 2 - 7, 16, 14) == expected, qPrintable(name));
    }
}

// Black ink bordering a dark background vanishes; on a dark list a light outline lies between.
void TestFileList::iconsReadOnADarkList() {
    TFileTree tree;
    tree.Folder("sub");
    auto list = MakeList();
    list->SetDirectory(tree.RootPath());
    const int height = list->ItemHeight();
    // Counts the places where a black pixel touches one of the background colour to its left or
    // right, above or below. The scan covers the icon and a margin of one pixel and stays inside
    // the image's edge, so every neighbour exists.
    const auto inkOnBackground = [&](TColor background) {
        list->SetColor(background);
        QImage image = Blank(100, height);
        TCanvas canvas(image);
        canvas.Font = list->Font();
        canvas.Brush.Color = background;
        list->DrawItem(canvas, IndexOf(*list, QStringLiteral("sub")), QRect(0, 0, 100, height), 0);
        const QRgb ground = ColorToQColor(background).rgb();
        int count = 0;
        for (int y = 1; y < height - 1; ++y)
            for (int x = 1; x < 19; ++x)
                if (image.pixel(x, y) == qRgb(0, 0, 0))
                    for (const QPoint step :
                         {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                        count += image.pixel(QPoint(x, y) + step) == ground;
        return count;
    };
    // Shows first that the folder icon really has black ink next to the background. Without this,
    // the zero expected on the dark list could come from an icon with no black at all.
    QVERIFY(inkOnBackground(clWhite) > 20);
    QCOMPARE(inkOnBackground(RGB(0x30, 0x30, 0x30)), 0);
}

void TestFileList::extent() {
    TFileTree tree;
    tree.File("a");
    const QByteArray wide(120, 'W');
    tree.File(wide);
    auto list = MakeList({ldFiles});
    list->resize(200, 100);
    list->show();
    list->SetDirectory(tree.RootPath());
    const QFontMetrics metrics(list->Font().ToQFont());
    // Without columns the extent is the widest name plus 20 pixels. 120 letters W are far wider
    // than the 200 pixels of the list, so a scroll bar is needed.
    QCOMPARE(list->Extent(), metrics.horizontalAdvance(QString::fromLatin1(wide)) + 20);
    QTRY_VERIFY(list->horizontalScrollBar()->maximum() > 0);
    // The extent must shrink as well: once the wide name is gone, keeping the old maximum would
    // leave a scroll range over empty space.
    QCOMPARE(::unlink(tree.Path(wide).constData()), 0);
    list->Rescan();
    QCOMPARE(list->Extent(), metrics.horizontalAdvance(QStringLiteral("a")) + 20);
    QTRY_COMPARE(list->horizontalScrollBar()->maximum(), 0);

    // Among many names of about one width only the widest estimates are measured: the extent
    // misses the widest by no more than kerning moves a name.
    int widest = 0;
    for (int i = 0; i < 300; ++i) {
        // 7 and 1000 have no common factor, so the numbers do not repeat: 143 gives 1001 % 1000 =
        // 1 and the name Ta001AV.txt. All names have 11 characters, and pairs such as AV and To
        // are ones that kerning moves.
        const QByteArray name = "Ta" + QByteArray::number(i * 7 % 1000).rightJustified(3, '0') +
                                (i % 2 ? "AV.txt" : "To.TXT");
        tree.File(name);
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(name)));
    }
    list->Rescan();
    QVERIFY(list->Extent() <= widest + 20);
    // Two pixels below the exact value is what the estimate may miss; it may never exceed it.
    QVERIFY(list->Extent() >= widest + 18);
}

void TestFileList::headerFollowsScroll() {
    TFileTree tree;
    tree.File("file.txt");
    QWidget panel;
    panel.resize(200, 150);
    // The header is declared before the list that points to it, so it outlives the list. As a
    // child of the panel it is also destroyed before the panel, which therefore does not delete
    // it.
    THeader header(&panel);
    header.setGeometry(0, 0, 200, 17);
    auto list = std::make_unique<TFileList>(&panel);
    list->SetListDetails({ldFiles});
    list->setGeometry(0, 17, 200, 133);
    list->SetHeader(&header);
    list->SetFileDetails({fdName, fdSize, fdDate, fdTime, fdAttr});
    list->SetDirectory(tree.RootPath());
    panel.show();
    QTRY_VERIFY(list->horizontalScrollBar()->maximum() > 0);
    list->horizontalScrollBar()->setValue(50);
    // The header moves left by the scrolled distance and grows by the same amount, 200 + 50 = 250,
    // so its right end still reaches the edge of the panel. Scrolling back must restore both
    // values.
    QCOMPARE(header.x(), -50);
    QCOMPARE(header.width(), 250);
    list->horizontalScrollBar()->setValue(0);
    QCOMPARE(header.x(), 0);
    QCOMPARE(header.width(), 200);
}

void TestFileList::typeAhead() {
    TFileTree tree;
    tree.File("apple");
    tree.File("Banana");
    tree.File("berry");
    auto list = MakeList({ldFiles});
    list->SetDirectory(tree.RootPath());
    QSignalSpy changes(list.get(), &TFileList::OnChange);
    // The search ignores case and goes on from the current entry: the first B finds Banana and the
    // second moves on to berry.
    QTest::keyClick(list.get(), Qt::Key_B, Qt::NoModifier);
    QCOMPARE(list->ItemName(list->ItemIndex()), QStringLiteral("Banana"));
    QTest::keyClick(list.get(), Qt::Key_B, Qt::NoModifier);
    QCOMPARE(list->ItemName(list->ItemIndex()), QStringLiteral("berry"));
    QCOMPARE(changes.count(), 2);
    // A letter that no name starts with changes nothing and reports nothing. With no current entry
    // the index must stay -1 instead of falling to the first entry.
    QTest::keyClick(list.get(), Qt::Key_Q, Qt::NoModifier);
    QCOMPARE(list->ItemName(list->ItemIndex()), QStringLiteral("berry"));
    QCOMPARE(changes.count(), 2);
    list->SetItemIndex(-1);
    QTest::keyClick(list.get(), Qt::Key_Q, Qt::NoModifier);
    QCOMPARE(list->ItemIndex(), -1);
}

void TestFileList::enterIsDoubleClick() {
    TFileTree tree;
    tree.File("a");
    auto list = MakeList({ldFiles});
    list->SetDirectory(tree.RootPath());
    list->SetItemIndex(0);
    QSignalSpy opened(list.get(), &TFileList::OnDblClick);
    // The event is built by hand because its accepted flag is checked after delivery. An
    // unaccepted Return would pass on to the parent, where a dialog would press its default button
    // as well.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(list.get(), &enter);
    QCOMPARE(opened.count(), 1);
    QVERIFY(enter.isAccepted());
}

void TestFileList::columnWidths() {
    TFileList list;
    QCOMPARE(list.ColumnWidth(fdName), std::int16_t(150));
    QCOMPARE(list.ColumnWidth(fdTime), std::int16_t(90));
    // Widths below a column's minimum are raised: the name column goes from 10 to 30, and for the
    // size column -5 becomes 0. With both columns shown the extent is therefore 30 + 0.
    list.SetColumnWidth(fdName, 10);
    QCOMPARE(list.ColumnWidth(fdName), std::int16_t(30));
    list.SetColumnWidth(fdSize, -5);
    QCOMPARE(list.ColumnWidth(fdSize), std::int16_t(0));
    list.SetFileDetails({fdName, fdSize});
    QCOMPARE(list.Extent(), 30);
}

void TestFileList::itemHeightFollowsFont_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("height");
    // 2 x pixels - points, at least 16, odd results made even.
    QTest::newRow("selectors-12-pixel-bold") << -12 << 16;
    // At 96 dots an inch 16 pixels are 12 points, so 2 x 16 - 12 = 20. A negative font height
    // gives the size of the characters in pixels.
    QTest::newRow("16-pixels-12-points") << -16 << 20;
    // 20 pixels are 15 points, so 2 x 20 - 15 = 25, which is made even downwards to 24.
    QTest::newRow("odd-made-even") << -20 << 24;
    // 8 pixels are 6 points and would give 10; the minimum of 16 leaves room for the 14 rows of an
    // icon.
    QTest::newRow("small-font-keeps-16") << -8 << 16;
}

void TestFileList::itemHeightFollowsFont() {
    QFETCH(int, pixels);
    QFETCH(int, height);
    TFileList list;
    TFont font;
    font.Name = QStringLiteral("Arial");
    font.Height = pixels;
    list.SetFont(font);
    QCOMPARE(list.ItemHeight(), height);
}

void TestFileList::selectionCorrection() {
    TMountFixture fixture;
    TFileTree tree;
    SmallTree(tree);
    auto list = MakeList({ldDrives, ldSystemDirectories, ldDirectories, ldFiles});
    list->SetMultiSelect(true);
    list->SetDirectory(tree.RootPath());
    QSignalSpy changes(list.get(), &TFileList::OnChange);
    const int file = IndexOf(*list, QStringLiteral("nine"));
    // Selects through Qt's selection model, past the list's own methods, as a click would. The
    // list has to take back the selection of an entry that may not be selected; files come last
    // here, so entry 0 is none.
    list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::Select);
    list->selectionModel()->select(list->model()->index(file, 0), QItemSelectionModel::Select);
    QVERIFY(!list->Selected(0));
    QVERIFY(list->Selected(file));
    // One change for each of the two select calls: taking the selection back is not reported as a
    // change of its own.
    QCOMPARE(changes.count(), 2);
}

void TestFileList::changesReportedOnce() {
    TFileTree tree;
    SmallTree(tree);
    for (bool multi : {false, true}) {
        auto list = MakeList({ldFiles});
        list->SetMultiSelect(multi);
        list->resize(200, 100);
        list->show();
        list->SetDirectory(tree.RootPath());
        QSignalSpy changes(list.get(), &TFileList::OnChange);
        // -2 is not a value ItemIndex uses for "none", which is -1, so it also reveals a handler
        // that did not run. Recording the index inside the handler checks that the list is already
        // up to date when it reports.
        int indexSeen = -2;
        connect(list.get(), &TFileList::OnChange, this, [&] { indexSeen = list->ItemIndex(); });
        const QRect row = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(list->ItemIndex(), 1);
        QCOMPARE(indexSeen, 1);
        // A multiple selection takes the click as a toggle: the current entry and the selection
        // change in two steps.
        QCOMPARE(changes.count(), multi ? 2 : 1);
        QCOMPARE(list->Selected(1), true);
        // Counts the key press apart from the click before it.
        changes.clear();
        QTest::keyClick(list.get(), Qt::Key_Down);
        QCOMPARE(list->ItemIndex(), 2);
        QCOMPARE(indexSeen, 2);
        QCOMPARE(changes.count(), 1);
        // With a single selection the arrow key selects the entry it moves to. With multiple
        // selection it only moves the current entry and leaves the selection alone.
        QCOMPARE(list->Selected(2), !multi);
    }
}

void TestFileList::paintsRowsAndBelow() {
    TFileTree tree;
    tree.File("a.txt");
    tree.File("b.txt");
    auto list = MakeList({ldFiles});
    list->SetColor(clYellow);
    list->SetHighlightBG(clNavy);
    list->SetHighlightFG(clWhite);
    list->resize(120, 100);
    list->show();
    list->SetDirectory(tree.RootPath());
    list->SetItemIndex(1);
    // Taken before the list is given the focus, so this picture serves as the reference without a
    // focus rectangle.
    const QImage image = list->viewport()->grab().toImage();
    const int height = list->ItemHeight();
    const int right = list->viewport()->width() - 1;
    // The selected row is highlighted across the whole width, the other drawn on the list's
    // colour, and only the part below the entries is erased, in that colour too.
    QCOMPARE(image.pixel(right, height + height / 2), qRgb(0, 0, 128));
    QCOMPARE(image.pixel(right, height / 2), qRgb(255, 255, 0));
    QCOMPARE(image.pixel(right, 2 * height + 1), qRgb(255, 255, 0));
    QCOMPARE(image.pixel(5, image.height() - 1), qRgb(255, 255, 0));

    // The focus rectangle is drawn around the current entry while the list has the focus.
    list->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(list.get()));
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    const QImage focused = list->viewport()->grab().toImage();
    const QRect row(0, height, image.width(), height);
    QVERIFY(focused.copy(row) != image.copy(row));
    // The rectangle is dotted: pixel 0 of the row is white, and pixel 1 still shows the navy
    // highlight.
    QCOMPARE(focused.pixel(0, height), qRgb(255, 255, 255));
    QCOMPARE(focused.pixel(1, height), qRgb(0, 0, 128));
    // The dots also run down the left side on every second pixel. From height to 2 * height - 2 is
    // an even distance, because item heights are even, so this pixel is a dot too.
    QCOMPARE(focused.pixel(0, 2 * height - 2), qRgb(255, 255, 255));
    // The focus may change only the current entry's row; the row above must stay the same, pixel
    // for pixel.
    QCOMPARE(focused.copy(0, 0, image.width(), height), image.copy(0, 0, image.width(), height));
}

// Creates the QApplication that the widgets need before the test object runs. The moc file is
// included below because a class with Q_OBJECT in a .cpp file needs its generated code in the same
// unit.
QTEST_MAIN(TestFileList)
#include "tst_filelist.moc"
