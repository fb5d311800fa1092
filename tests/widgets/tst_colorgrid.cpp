// Tests of the colour grid: its colours in order, picking by mouse and keys, the change signal
// and the cells as drawn.
// SPDX-License-Identifier: MIT
#include "widgets/ColorGrid.h"

#include <QSignalSpy>
#include <QTest>

class TestColorGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so every row starts with a
    // new grid on which cell 0 is chosen. The size gives whole cells of 25 by 28 pixels.
    void init() {
        Grid = std::make_unique<TColorGrid>();
        Grid->resize(200, 56);
    }
    // Runs after each row, also after a failed one.
    void cleanup() { Grid.reset(); }

    void standardColoursInOrder() {
        const QList<TColor> expected = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                        clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                                        clBlue,  clFuchsia, clAqua,   clWhite};
        QList<TColor> colours;
        for (int index = 0; index < ColorGridCount; ++index)
            colours.append(ColorGridColor(index));
        QCOMPARE(colours, expected);
        // An index past the last cell gives black instead of reading beyond the table.
        QCOMPARE(ColorGridColor(16), clBlack);
        // Eight columns of 25 pixels, two rows of 28.
        QCOMPARE(Grid->CellRect(0), QRect(0, 0, 25, 28));
        // Cell 15 is in column 7 and row 1, so it starts at 7 * 25 = 175 across and 28 down.
        QCOMPARE(Grid->CellRect(15), QRect(175, 28, 25, 28));
    }

    void mousePicksTheForeground_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("changes");
        // The point (30, 40) is in column 30 / 25 = 1 and row 40 / 28 = 1, which is cell 1 * 8 + 1
        // = 9.
        QTest::newRow("red-in-the-second-row") << Qt::LeftButton << QPoint(30, 40) << 9 << 1;
        // The last pixel of a grid 200 wide and 56 high still belongs to cell 15.
        QTest::newRow("white-bottom-right-pixel") << Qt::LeftButton << QPoint(199, 55) << 15 << 1;
        // Cell 0 is chosen from the start, so the click changes nothing and there must be no
        // signal.
        QTest::newRow("cell-already-chosen") << Qt::LeftButton << QPoint(1, 1) << 0 << 0;
        QTest::newRow("right-button-picks-nothing") << Qt::RightButton << QPoint(30, 40) << 0 << 0;
    }
    void mousePicksTheForeground() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, at);
        QFETCH(int, expected);
        QFETCH(int, changes);
        // Made before the click, as a spy records only the signals sent after it was connected.
        QSignalSpy spy(Grid.get(), &TColorGrid::Change);
        QTest::mouseClick(Grid.get(), button, {}, at);
        QCOMPARE(Grid->ForegroundIndex(), expected);
        QCOMPARE(Grid->ForegroundColor(), ColorGridColor(expected));
        QCOMPARE(spy.count(), changes);
    }

    // The signal follows a change of the stored index, not each call. The first 11 counts and the
    // second does not; 16 is out of range and becomes -1, which counts; -5 becomes -1 as well, so
    // the total stays at 2.
    void settingTheIndexSignalsEveryChange() {
        QSignalSpy spy(Grid.get(), &TColorGrid::Change);
        Grid->SetForegroundIndex(11);
        QCOMPARE(Grid->ForegroundColor(), clYellow);
        Grid->SetForegroundIndex(11);
        QCOMPARE(spy.count(), 1);
        Grid->SetForegroundIndex(16);
        QCOMPARE(Grid->ForegroundIndex(), -1);
        Grid->SetForegroundIndex(-5);
        QCOMPARE(spy.count(), 2);
    }

    // Left and Right stay in their row: 7 does not go on to 8, nor 8 back to 7. Down adds a row of
    // eight, from 2 to 10. With no cell chosen the move starts from cell 0, so Right gives 1.
    void arrowKeysMoveWithinTheGrid_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("right") << 3 << int(Qt::Key_Right) << 4;
        QTest::newRow("right-stops-at-the-last-column") << 7 << int(Qt::Key_Right) << 7;
        QTest::newRow("left-stops-at-the-first-column") << 8 << int(Qt::Key_Left) << 8;
        QTest::newRow("down-to-the-second-row") << 2 << int(Qt::Key_Down) << 10;
        QTest::newRow("up-stops-at-the-first-row") << 5 << int(Qt::Key_Up) << 5;
        QTest::newRow("none-chosen-starts-at-black") << -1 << int(Qt::Key_Right) << 1;
    }
    void arrowKeysMoveWithinTheGrid() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        Grid->SetForegroundIndex(start);
        QTest::keyClick(Grid.get(), static_cast<Qt::Key>(key));
        QCOMPARE(Grid->ForegroundIndex(), expected);
    }

    void cellsAreDrawnSunkenInTheirColours() {
        Grid->SetForegroundIndex(9);
        const QImage shown = Grid->grab().toImage();
        // A dark top left corner and a light bottom right one make a cell look sunken.
        const QRgb shadow = ColorToQColor(clBtnShadow).rgb();
        const QRgb highlight = ColorToQColor(clBtnHighlight).rgb();
        for (int index = 0; index < ColorGridCount; ++index) {
            const QRect cell = Grid->CellRect(index);
            QCOMPARE(shown.pixel(cell.topLeft()), shadow);
            QCOMPARE(shown.pixel(cell.bottomRight()), highlight);
            // Two pixels in from the corner is past the frame, where the cell's own colour shows.
            QCOMPARE(shown.pixel(cell.topLeft() + QPoint(2, 2)),
                     ColorToQColor(ColorGridColor(index)).rgb());
        }
        // Only the chosen cell carries the mark, in white on red.
        const auto markPixels = [&shown](int index, QRgb colour) {
            // Works the cell out from its index, for 9 as (25, 28), and leaves out three pixels on
            // each side. That keeps the frame, whose highlight could be white too, out of the
            // count and leaves 19 by 22 pixels.
            const QRect inside = QRect(0, 0, 25, 28)
                                     .translated((index % 8) * 25, (index / 8) * 28)
                                     .adjusted(3, 3, -3, -3);
            int count = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    count += shown.pixel(x, y) == colour;
            return count;
        };
        QVERIFY(markPixels(9, qRgb(255, 255, 255)) > 0);
        // Cell 1 is maroon and not chosen, so any white inside it would be a stray mark.
        QCOMPARE(markPixels(1, qRgb(255, 255, 255)), 0);
    }

private:
    std::unique_ptr<TColorGrid> Grid;
};

QTEST_MAIN(TestColorGrid)
#include "tst_colorgrid.moc"
