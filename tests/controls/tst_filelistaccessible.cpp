// Tests of the file list as a screen reader reads it: each entry by its name and kind, and the
// detail columns shown as its description.
// SPDX-License-Identifier: MIT
#include "controls/FILELIST.h"
#include "platform/FileNames.h"
#include "support/FileTree.h"

#include <QAccessible>
#include <QTest>

namespace {

struct TRead {
    QStringList Names;
    QStringList Descriptions;
};

TRead Read(TFileList& list) {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&list);
    TRead read;
    for (int i = 0; i < view->childCount(); ++i) {
        read.Names += view->child(i)->text(QAccessible::Name);
        read.Descriptions += view->child(i)->text(QAccessible::Description);
    }
    return read;
}

} // namespace

class TestFileListAccessible : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void entriesSayWhatTheyShow() {
        TFileTree tree;
        tree.Folder("sub");
        tree.File("Ten.TXT", 1234);
        tree.Touch("Ten.TXT", 2021, 1, 2, 15, 4, 6);
        tree.Touch("sub", 2020, 5, 6, 7, 8, 10);
        TFileList list;
        list.SetListDetails({ldNewFile, ldSystemDirectories, ldDirectories, ldFiles});
        list.SetDirectory(FileNameFromBytes(tree.Root()));
        list.SetTextCase(tcLowerCase);

        TRead read = Read(list);
        QCOMPARE(read.Names, QStringList({"NEW, new file", "/, root folder", ".., parent folder",
                                          "sub, folder", "ten.txt, file"}));
        // Only the name column: nothing more to say.
        QCOMPARE(read.Descriptions, QStringList(5, QString()));

        list.SetFileDetails({fdName, fdSize, fdDate, fdTime, fdAttr});
        read = Read(list);
        // A folder has no size, as its row shows none; no attributes, an empty column, say nothing.
        QCOMPARE(read.Descriptions.mid(3),
                 QStringList(
                     {"Date 05/06/20, Time 07:08:10", "Size 1,234, Date 01/02/21, Time 15:04:06"}));
        QCOMPARE(read.Descriptions.first(), QString());
        list.SetFileDetails({fdName, fdTime});
        QCOMPARE(Read(list).Descriptions.last(), QString("Time 15:04:06"));
    }
};

QTEST_MAIN(TestFileListAccessible)
#include "tst_filelistaccessible.moc"
