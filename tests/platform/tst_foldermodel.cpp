// Tests of the folder model without a window: its rows under Qt's model checker, the order of a
// tree search's events on the model's own thread, and Stop and pause through the progress object.
// SPDX-License-Identifier: MIT
#include "platform/Attributes.h"
#include "platform/FileNames.h"
#include "platform/FolderModel.h"
#include "platform/Progress.h"
#include "support/FileTree.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// Drives a TFolderModel over small trees built on disk and checks its rows, its search events and
// its reaction to a TProgress. List does the work: it reads a folder, or the whole tree below it
// in smSubDirectories, and has finished when it returns, so the tests look at the rows straight
// afterwards. During a tree search AddFile is emitted for folders and files alike, and the
// handlers steer the walk from there, by refusing a folder, pausing or stopping.
constexpr TListDetails NoDrives{ldSystemDirectories, ldDirectories, ldFiles};

QStringList Names(const TFolderModel& model) {
    QStringList names;
    for (int i = 0; i < model.Count(); ++i)
        names += model.ItemName(i);
    return names;
}

// A tree of folders f0 to f(count-1) holding one file each.
void Folders(TFileTree& tree, int count) {
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "f" + QByteArray::number(i);
        // The folder has to exist before its file is made. With one file in each folder and none
        // at the top, the number of files listed tells how many folders were finished.
        tree.Folder(name);
        tree.File(name + "/x.txt");
    }
}

} // namespace

class TestFolderModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsPassTheModelChecker() {
        TFileTree tree;
        tree.Folder("sub");
        tree.File("b.txt", 10);
        tree.File("a.c", 9);
        tree.File("sub/deep.txt", 3);
        TFolderModel model;
        // The checker is attached while the model is still empty, so it follows each later change
        // of rows and reports a broken one as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Drives differ from machine to machine, so they are left out to keep the rows
        // predictable.
        model.SetListDetails(NoDrives);
        QVERIFY(model.List(tree.RootPath()));
        QCOMPARE(Names(model), QStringList({"/", "..", "sub", "a.c", "b.txt"}));
        QCOMPARE(model.data(model.index(3)).toString(), QStringLiteral("a.c"));
        // The entries for root and parent do not count: sub, a.c and b.txt make 3, and the sizes
        // 10 and 9 make 19. The file inside sub is not added.
        QCOMPARE(model.ListCount(), 3);
        QCOMPARE(model.ListSize(), 19);
        model.SetTextCase(tcLowerCase);
        // A relative name is taken from the folder listed last, so this call and the one with ".."
        // depend on the order of the steps.
        QVERIFY(model.List(QStringLiteral("sub")));
        QCOMPARE(Names(model), QStringList({"/", "..", "deep.txt"}));
        QCOMPARE(model.ItemPath(2), FileNameFromBytes(tree.Path("sub/deep.txt")));
        QVERIFY(model.List(QStringLiteral("..")));
        // A persistent index has to follow its entry through a new sort. b.txt starts at row 4 and
        // must be found at row 1 once the inverted order puts files first.
        const QPersistentModelIndex b = model.index(4);
        model.SetSortBy(sbSize);
        QCOMPARE(Names(model), QStringList({"/", "..", "sub", "a.c", "b.txt"}));
        model.SetListOrder(flInverted);
        model.SetSortBy(sbName);
        // Inverting moves the groups and not the names within them, so a.c still precedes b.txt.
        QCOMPARE(Names(model), QStringList({"a.c", "b.txt", "/", "..", "sub"}));
        QCOMPARE(b.row(), 1);
        model.SetSearchMode(smSubDirectories);
        QVERIFY(model.List(tree.RootPath()));
        // In a tree search the name of a row is its full path, as files from different folders
        // share one list.
        QCOMPARE(model.ItemName(0), FileNameFromBytes(tree.Path("a.c")));
        // A failed List returns false and sets the error, but the model stays in the folder it
        // had.
        QVERIFY(!model.List(QStringLiteral("missing")));
        QCOMPARE(model.LastError(), 3);
        QCOMPARE(model.Directory(), tree.RootPath());
    }

    // Begin, each subfolder before its files, the files, end: all on this thread, whichever
    // thread reads the folders.
    void treeSearchEventsInWalkOrder() {
        TFileTree tree;
        tree.File("top.txt");
        tree.Folder("sub");
        tree.File("sub/inner.txt");
        tree.Folder("sub/deeper");
        tree.File("sub/deeper/deep.txt");
        tree.Folder("skip");
        tree.File("skip/no.txt");
        TFolderModel model;
        model.SetListDetails({ldFiles});
        model.SetSearchMode(smSubDirectories);
        QStringList events;
        connect(&model, &TFolderModel::SearchBegin, this, [&] { events += "begin"; });
        connect(&model, &TFolderModel::SearchEnd, this, [&] { events += "end"; });
        // Sender and receiver live on the same thread, so the handler runs inside the emit. That
        // is what makes the ok reference work: the model can read the answer as soon as the
        // handler returns.
        connect(&model, &TFolderModel::AddFile, this,
                [&](TSearchRec& rec, const QString& path, bool& ok, std::int16_t&) {
                    QCOMPARE(QThread::currentThread(), thread());
                    const QString name = path.mid(tree.RootPath().size());
                    if (rec.Attr & faDirectory) {
                        events += "enter " + name;
                        // Refusing a folder keeps the walk out of it, so no.txt below must never
                        // be reported.
                        ok = !name.endsWith(u"skip");
                    } else {
                        // For a file the path is that of its folder, and rec.Name holds the raw
                        // bytes of the name. For a folder the path already includes its own name.
                        events += name + '/' + FileNameFromBytes(rec.Name);
                    }
                });
        model.List(tree.RootPath());
        // Subfolders come in the order the system reads them.
        const int sub = int(events.indexOf("enter /sub"));
        const int skip = int(events.indexOf("enter /skip"));
        // indexOf gives -1 for an absent event, so this has to hold before sub is used as a
        // position.
        QVERIFY(sub > 0 && skip > 0);
        QCOMPARE(events.mid(0, 2), QStringList({"begin", "/top.txt"}));
        // The four events must be adjacent: a folder's own files come before its subfolders, and
        // the walk finishes sub before it turns to a neighbour.
        QCOMPARE(events.mid(sub, 4),
                 QStringList({"enter /sub", "/sub/inner.txt", "enter /sub/deeper",
                              "/sub/deeper/deep.txt"}));
        QVERIFY(!events.contains("/skip/no.txt"));
        QCOMPARE(events.last(), QStringLiteral("end"));
        // top.txt, inner.txt and deep.txt. Folders are reported but get no row, as only ldFiles is
        // asked for.
        QCOMPARE(model.Count(), 3);
    }

    // A stop ends the walk with the entries found so far and -1000, also when no report
    // follows; while paused the walk waits and events run.
    void stopAndPause() {
        TFileTree tree;
        Folders(tree, 40);
        TFolderModel model;
        TProgress progress;
        model.SetListDetails({ldFiles});
        model.SetSearchMode(smSubDirectories);
        model.SetProgress(&progress);
        int folders = 0;
        bool pausedSeen = false;
        QElapsedTimer paused;
        connect(&model, &TFolderModel::AddFile, this,
                [&](TSearchRec& rec, const QString&, bool&, std::int16_t&) {
                    // No event may arrive during the pause. A walk that ran on would fail here at
                    // its next report.
                    QVERIFY(!progress.Paused());
                    if (!(rec.Attr & faDirectory))
                        return;
                    if (++folders == 3) {
                        progress.SetPaused(true);
                        paused.start();
                        // Only the event loop can end the pause.
                        QTimer::singleShot(60, this, [&] {
                            // Runs from the event loop, so it shows that the waiting walk still
                            // lets events through; a wait that blocked the thread would never end.
                            pausedSeen = true;
                            progress.SetPaused(false);
                        });
                    } else if (folders == 6) {
                        progress.RequestStop();
                    }
                });
        model.List(tree.RootPath());
        QVERIFY(pausedSeen);
        QVERIFY(paused.elapsed() >= 60);
        QCOMPARE(model.LastError(), StoppedCode);
        QCOMPARE(folders, 6);
        // The stop comes on entering the sixth folder, before its file is read, so the files of
        // the first five remain.
        QCOMPARE(model.Count(), 5);
    }
};

QTEST_GUILESS_MAIN(TestFolderModel)
#include "tst_foldermodel.moc"
