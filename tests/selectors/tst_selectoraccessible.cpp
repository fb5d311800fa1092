// Tests of the selectors as a screen reader and a keyboard user meet them: the drop-down lists
// say their captions, never the values behind, and Tab reaches the speed buttons.
// SPDX-License-Identifier: MIT
#include "selectors/SelectorCombo.h"
#include "support/SelectorFixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Both cases build their widgets on the stack and never show them, and they share no state. The
// first reads texts through Qt's accessibility interface, the second follows the focus chain.
class TestSelectorAccessible : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void comboBoxesSayCaptions() {
        TSelectorCombo combo;
        combo.setAccessibleName(u"File Types"_s);
        combo.addItem(u"Default|*.BMP *.PCX"_s);
        combo.addItems({u"All Files|*.*"_s, u"No bar at all"_s});
        // Qt keeps ownership of the interface, so it is not deleted here; it is valid only while
        // the combo lives.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&combo);
        QCOMPARE(box->role(), QAccessible::ComboBox);
        QCOMPARE(box->text(QAccessible::Name), u"File Types"_s);
        QCOMPARE(box->text(QAccessible::Value), u"Default"_s);
        // Entry 2 has no bar, so its whole text serves as the caption.
        combo.setCurrentIndex(2);
        QCOMPARE(box->text(QAccessible::Value), u"No bar at all"_s);

        QAccessibleInterface* list = box->child(0);
        QCOMPARE(list->object(), combo.view());
        QCOMPARE(box->indexOfChild(list), 0);
        // Fetches the child anew on each call, so the check after setItemText cannot pass or fail
        // on a text kept from before.
        const auto itemName = [list](int row) { return list->child(row)->text(QAccessible::Name); };
        QCOMPARE(itemName(0), u"Default"_s);
        QCOMPARE(itemName(1), u"All Files"_s);
        // An entry changed in place is read anew; the program still sees the whole entry.
        combo.setItemText(1, u"Every File|*"_s);
        QCOMPARE(itemName(1), u"Every File"_s);
        QCOMPARE(combo.itemText(1), u"Every File|*"_s);
        QVERIFY(box->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::showMenuAction()));
    }

    void tabReachesEveryControlInOrder() {
        TImageSelectorDialog dialog;
        const TImageSelectorView ui(dialog);
        QList<QWidget*> chain;
        // The chain is a ring: the walk starts after LocationBox and ends on returning to it, so
        // LocationBox itself is never collected. Widgets that Tab skips are in the ring too, hence
        // the focus policy test.
        for (QWidget* widget = ui.LocationBox->nextInFocusChain(); widget != ui.LocationBox;
             widget = widget->nextInFocusChain())
            if (widget->focusPolicy() & Qt::TabFocus)
                chain.append(widget);
        const QList<QWidget*> expected{ui.SplitVButton, ui.SplitHButton, ui.InvertButton,
                                       ui.FileList,     ui.FName,        ui.FilterBox,
                                       ui.ShowDetail,   ui.SearchAll,    ui.Preview,
                                       ui.OkButton,     ui.CancelButton, ui.HelpButton};
        // Only the first twelve stops have a fixed order; a shorter chain fails here as well.
        // KelSpeedButton1 may come anywhere after them.
        QCOMPARE(chain.mid(0, expected.size()), expected);
        QVERIFY(chain.contains(ui.KelSpeedButton1));
        for (QWidget* button : std::initializer_list<QWidget*>{ui.SplitVButton, ui.SplitHButton,
                                                               ui.InvertButton, ui.KelSpeedButton1})
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
    }
};

QTEST_MAIN(TestSelectorAccessible)
#include "tst_selectoraccessible.moc"
