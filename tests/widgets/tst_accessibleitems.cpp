// Tests of what screen readers are told of the owner-drawn controls: the colour grid's cells and
// the current one, the header's sections, the captions of labels and panels.
// SPDX-License-Identifier: MIT
#include "widgets/AccessibleItems.h"
#include "widgets/ColorGrid.h"
#include "widgets/CustomLabel.h"
#include "widgets/Header.h"
#include "widgets/Panel.h"

#include <QFrame>
#include <QTest>

#include <memory>

namespace {

// Qt keeps one interface for an object and hands out the same one on later calls. It stays Qt's,
// so callers must not delete it, and it ends with the object.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Collects the names in child order, so a comparison checks the order as well as the texts.
QStringList ChildNames(QAccessibleInterface* parent) {
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        names += parent->child(i)->text(QAccessible::Name);
    return names;
}

// Goes by the selected state that each child reports and not by the grid's own index, so it sees
// what a screen reader would be told.
QStringList Selected(QAccessibleInterface* grid) {
    QStringList selected;
    for (int i = 0; i < grid->childCount(); ++i)
        if (grid->child(i)->state().selected)
            selected += grid->child(i)->text(QAccessible::Name);
    return selected;
}

} // namespace

class TestAccessibleItems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void colourGridIsAListOfNamedCells() {
        TColorGrid grid;
        // With eight columns and two rows this size makes cells of 25 by 28 pixels, on which the
        // rectangle checked below rests.
        grid.resize(200, 56);
        QAccessibleInterface* face = Accessible(&grid);
        QCOMPARE(face->role(), QAccessible::List);
        QCOMPARE(ChildNames(face), QStringList({"Black", "Maroon", "Green", "Olive", "Navy",
                                                "Purple", "Teal", "Gray", "Silver", "Red", "Lime",
                                                "Yellow", "Blue", "Fuchsia", "Aqua", "White"}));
        QAccessibleInterface* red = face->child(9);
        QCOMPARE(red->role(), QAccessible::ListItem);
        QCOMPARE(red->parent(), face);
        QCOMPARE(face->indexOfChild(red), 9);
        // The same object each time, so a reader's references stay good.
        QCOMPARE(face->child(9), red);
        // Cell 9 is in row 9 / 8 = 1 and column 9 % 8 = 1, so it starts at (25, 28) in the grid.
        // Accessible rectangles are in screen coordinates, hence mapToGlobal.
        QCOMPARE(red->rect(), QRect(grid.mapToGlobal(QPoint(25, 28)), QSize(25, 28)));
        QCOMPARE(face->childAt(red->rect().center().x(), red->rect().center().y()), red);
        // The cells are numbered 0 to 15, so 16 is the first index past the end and gives no
        // child.
        QCOMPARE(face->child(16), nullptr);
    }

    void colourGridSelectsTheChosenCell() {
        TColorGrid grid;
        grid.resize(200, 56);
        QAccessibleInterface* face = Accessible(&grid);
        // A new grid starts with cell 0 chosen.
        QCOMPARE(Selected(face), QStringList{"Black"});
        grid.SetForegroundIndex(12);
        QCOMPARE(Selected(face), QStringList{"Blue"});
        // Up goes back one row of eight: from 12, Blue, to 4, Navy.
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(Selected(face), QStringList{"Navy"});
        // With -1 no cell is chosen. Cell 4 was the last one chosen, so it is the one that could
        // still wrongly report the focus.
        grid.SetForegroundIndex(-1);
        QCOMPARE(Selected(face), QStringList{});
        QVERIFY(!face->child(4)->state().focused);
    }

    void cellsEndWithTheirGrid() {
        auto grid = std::make_unique<TColorGrid>();
        // Keeps the id and not the pointer: the interface is deleted with the grid, so only a
        // lookup by id can ask afterwards whether it still exists.
        const QAccessible::Id cell = QAccessible::uniqueId(Accessible(grid.get())->child(3));
        QVERIFY(QAccessible::accessibleInterface(cell));
        grid.reset();
        QCOMPARE(QAccessible::accessibleInterface(cell), nullptr);
    }

    void headerNamesItsSectionsWithTexts() {
        THeader header;
        header.resize(300, 17);
        // The section without a text gets no child, so child 2 stands for section 3. It still
        // takes up room: Attr starts at 120 for Name plus 50 each for Size and the empty one,
        // which makes 220.
        header.SetSections({"Name", "Size", "", "Attr"});
        header.SetSectionWidth(0, 120);
        QAccessibleInterface* face = Accessible(&header);
        QCOMPARE(ChildNames(face), QStringList({"Name", "Size", "Attr"}));
        QCOMPARE(face->child(1)->role(), QAccessible::ColumnHeader);
        QCOMPARE(face->child(2)->rect(), QRect(header.mapToGlobal(QPoint(220, 0)), QSize(50, 17)));
        // Fewer sections later: the children that went stop being valid.
        QAccessibleInterface* attr = face->child(2);
        // The pointer to the third child is used after its section has gone, so the header has to
        // keep the object alive and report it as invalid instead of deleting it.
        header.SetSections({"Name"});
        QCOMPARE(face->childCount(), 1);
        QVERIFY(!attr->isValid());
        QCOMPARE(face->indexOfChild(attr), -1);
    }

    // A single ampersand marks the mnemonic and is dropped, a doubled one stands for one real
    // ampersand, and one at the end with no letter after it is dropped too.
    void captionsReadWithoutTheirMnemonics_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("read");
        QTest::newRow("plain") << "Files Found:"
                               << "Files Found:";
        QTest::newRow("mnemonic") << "&Location:"
                                  << "Location:";
        QTest::newRow("doubled-ampersand") << "Salt && &Pepper"
                                           << "Salt & Pepper";
        QTest::newRow("ampersand-at-the-end") << "Odd&"
                                              << "Odd";
    }
    void captionsReadWithoutTheirMnemonics() {
        QFETCH(QString, caption);
        QFETCH(QString, read);
        QCOMPARE(WithoutMnemonic(caption), read);
    }

    void plainWidgetsAndLines() {
        // Has to come before the first query, because Qt keeps the interface it made for an object
        // and would not ask a factory installed later.
        InstallAccessibleFactory(PlainWidgetAccessible);
        QWidget window;
        auto* box = new QWidget;
        QCOMPARE(Accessible(box)->role(), QAccessible::Window);
        box->setParent(&window);
        // The same widget was a window a moment ago, so its role has to be worked out from its
        // present parent at each call and not stored.
        QCOMPARE(Accessible(box)->role(), QAccessible::Client);
        QCOMPARE(Accessible(&window)->role(), QAccessible::Window);
        QFrame line(&window);
        line.setFrameShape(QFrame::HLine);
        QCOMPARE(Accessible(&line)->role(), QAccessible::Separator);
    }

    void labelsAndPanelsReadTheirCaptions() {
        TCustomLabel label;
        label.SetCaption("&Time:");
        QCOMPARE(Accessible(&label)->role(), QAccessible::StaticText);
        QCOMPARE(Accessible(&label)->text(QAccessible::Name), QString("Time:"));
        // Without accelerator characters the ampersand is plain text, so it belongs to the name.
        label.SetShowAccelChar(false);
        QCOMPARE(Accessible(&label)->text(QAccessible::Name), QString("&Time:"));
        // A name set on the widget itself goes before the caption.
        label.setAccessibleName("Alarm time");
        QCOMPARE(Accessible(&label)->text(QAccessible::Name), QString("Alarm time"));

        TPanel panel;
        // A panel without a caption is a mere container; once it has one, it is read as text.
        QCOMPARE(Accessible(&panel)->role(), QAccessible::Pane);
        panel.SetCaption("1,234");
        QCOMPARE(Accessible(&panel)->role(), QAccessible::StaticText);
        QCOMPARE(Accessible(&panel)->text(QAccessible::Name), QString("1,234"));
    }
};

QTEST_MAIN(TestAccessibleItems)
#include "tst_accessibleitems.moc"
