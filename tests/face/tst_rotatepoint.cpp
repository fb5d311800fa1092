// Tests of the hand geometry: turning points around the face centre.
// SPDX-License-Identifier: MIT
#include "face/ClockFace.h"
#include "face/DevicePixels.h"

#include <QTest>

// Checks the two functions that turn hand points into pixels: RotatePoint, which turns a point
// about the centre, and RoundHalfEven, which picks the pixel for a fraction. Each test runs once
// per row of its data method, with the row's name marking a failure. One unit is 6 degrees
// clockwise, and y grows downwards, so (0, -40) points at twelve.
class TestRotatePoint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rotatePoint_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("twelve-unchanged") << 0 << 0 << -40 << QPoint(0, -40);
        QTest::newRow("three-oclock") << 15 << 0 << -40 << QPoint(40, 0);
        QTest::newRow("six-oclock") << 30 << 0 << -40 << QPoint(0, 40);
        QTest::newRow("nine-oclock") << 45 << 0 << -40 << QPoint(-40, 0);
        QTest::newRow("tail-at-three") << 15 << 0 << 10 << QPoint(-10, 0);
        // At a quarter turn (x, y) becomes (-y, x), so (-3, 6) gives (-6, -3). A point off the
        // axis shows a swapped sign that points on the axis can miss.
        QTest::newRow("corner-at-three") << 15 << -3 << 6 << QPoint(-6, -3);
        // 44 * sin 30 = 22 and 44 * cos 30 = 38.105
        QTest::newRow("one-oclock") << 5 << 0 << -44 << QPoint(22, -38);
        // 30 * sin 6 = 3.136, 30 * cos 6 = 29.836
        QTest::newRow("one-unit") << 1 << 0 << -30 << QPoint(3, -30);
        QTest::newRow("sixty-wraps-to-twelve") << 60 << 0 << -40 << QPoint(0, -40);
        QTest::newRow("seventy-five-is-three") << 75 << 0 << -40 << QPoint(40, 0);
        // 76 units are 456 degrees, or 96 after a full turn: 30 * sin 96 = 29.836 and -30 * cos 96
        // = 3.136.
        QTest::newRow("hour-hand-past-360") << 75 + 1 << 0 << -30 << QPoint(30, 3);
        // Units are unsigned 16-bit: 65535 is 393210 degrees back, the same as 15 units.
        QTest::newRow("units-unsigned") << 65535 << 0 << -40 << QPoint(40, 0);
        QTest::newRow("negative-x") << 15 << -20 << 0 << QPoint(0, -20);
    }
    void rotatePoint() {
        QFETCH(int, units);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QPoint, expected);
        QCOMPARE(RotatePoint(static_cast<std::uint16_t>(units), static_cast<std::int16_t>(x),
                             static_cast<std::int16_t>(y)),
                 expected);
    }

    void halvesGoToTheEvenNeighbour_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("half") << 0.5 << 0;
        QTest::newRow("one-and-a-half") << 1.5 << 2;
        // Plain rounding away from zero would give 3 here, while 1.5 gives 2 either way.
        QTest::newRow("two-and-a-half") << 2.5 << 2;
        QTest::newRow("minus-half") << -0.5 << 0;
        QTest::newRow("minus-one-and-a-half") << -1.5 << -2;
        QTest::newRow("just-below-half") << 0.4999 << 0;
        QTest::newRow("just-above-half") << 0.5001 << 1;
    }
    void halvesGoToTheEvenNeighbour() {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(RoundHalfEven(value), expected);
    }
};

QTEST_GUILESS_MAIN(TestRotatePoint)
#include "tst_rotatepoint.moc"
