// Tests of the gauge: the filled width as a table, and its pixels.
// SPDX-License-Identifier: MIT
#include "widgets/Gauge.h"

#include <QTest>

// Checks the width arithmetic as a plain function fed from a table, then a real widget whose
// grabbed pixels and clamped values must agree with it. QTest calls FilledWidth once for each row
// that FilledWidth_data adds, matching the columns by name.
class TestGauge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void FilledWidth_data() {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("minValue");
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("filled");
        QTest::newRow("empty") << 0 << 0 << 100 << 200 << 0;
        QTest::newRow("half") << 50 << 0 << 100 << 200 << 100;
        QTest::newRow("full") << 100 << 0 << 100 << 200 << 200;
        QTest::newRow("rounds-down") << 1 << 0 << 3 << 200 << 66;
        QTest::newRow("offset-range") << 15 << 10 << 20 << 100 << 50;
        QTest::newRow("below-range") << -5 << 0 << 100 << 200 << 0;
        QTest::newRow("above-range") << 500 << 0 << 100 << 200 << 200;
        QTest::newRow("empty-range") << 5 << 5 << 5 << 200 << 0;
        // Progress lies 2147483648 above the minimum in a span of 4294967295, both too large for a
        // 32-bit int; 1000 times their ratio is just over 500.
        QTest::newRow("whole-int-range") << 0 << INT_MIN << INT_MAX << 1000 << 500;
    }
    void FilledWidth() {
        QFETCH(int, progress);
        QFETCH(int, minValue);
        QFETCH(int, maxValue);
        QFETCH(int, width);
        QFETCH(int, filled);
        QCOMPARE(GaugeFilledWidth(progress, minValue, maxValue, width), filled);
    }

    void Pixels() {
        TGauge gauge;
        gauge.resize(40, 6);
        gauge.SetForeColor(clNavy);
        gauge.SetBackColor(clYellow);
        // 25 of 100 on a width of 40 fills 10 columns, hence x < 10 below.
        gauge.SetProgress(25);
        const QImage image = gauge.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 40; ++x)
                QCOMPARE(image.pixel(x, y), x < 10 ? qRgb(0, 0, 128) : qRgb(255, 255, 0));
        }
    }

    void ProgressStaysInRange() {
        TGauge gauge;
        gauge.SetProgress(140);
        QCOMPARE(gauge.Progress(), 100);
        // The maximum lies below the minimum, so it becomes 10 + 1, and the progress of 100
        // follows down to 11.
        gauge.SetRange(10, 5);
        QCOMPARE(gauge.MaxValue(), 11);
        QCOMPARE(gauge.Progress(), 11);
    }
};

QTEST_MAIN(TestGauge)
#include "tst_gauge.moc"
