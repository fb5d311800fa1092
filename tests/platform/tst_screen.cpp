// Tests of the colour count of the display, over injected depths and on the real screen.
// SPDX-License-Identifier: MIT
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// The depth override belongs to the process, not to a test, so every change made here has to be
// undone.
class TestScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each data row, also a failed one, so an injected depth cannot reach the next.
    void cleanup() { SetScreenDepthOverride(std::nullopt); }

    void colorCountOfDepth_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<quint32>("colours");
        QTest::newRow("monochrome") << 1 << quint32(2);
        QTest::newRow("16-colour") << 4 << quint32(16);
        QTest::newRow("256-colour") << 8 << quint32(256);
        // 15 bits could tell 32768 colours apart, yet the count jumps to 2 to the power of 24.
        QTest::newRow("15-bit-is-true-colour") << 15 << quint32(16777216);
        QTest::newRow("16-bit-is-true-colour-not-65536") << 16 << quint32(16777216);
        QTest::newRow("24-bit") << 24 << quint32(16777216);
        QTest::newRow("32-bit") << 32 << quint32(16777216);
    }
    void colorCountOfDepth() {
        QFETCH(int, depth);
        QFETCH(quint32, colours);
        SetScreenDepthOverride(depth);
        QCOMPARE(GetColorCount(), colours);
    }

    void realScreenNeedsNoPalette() {
        QVERIFY(QGuiApplication::primaryScreen());
        // Injecting 8 first shows that clearing the override brings the real depth back.
        SetScreenDepthOverride(8);
        QCOMPARE(GetColorCount(), 256u);
        SetScreenDepthOverride(std::nullopt);
        QVERIFY(GetColorCount() > 256);
    }
};

QTEST_MAIN(TestScreen)
#include "tst_screen.moc"
