// Tests of the headers: background erasing, painting of the whole area, dragging section edges.
// SPDX-License-Identifier: MIT
#include "controls/Kelhead.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The palette set in initTestCase uses the first three colours, so a painted pixel can be compared
// exactly. Unpainted must differ from all of them, or a pixel the header skipped would pass as
// painted.
constexpr QRgb Face = qRgb(192, 192, 192);
constexpr QRgb Highlight = qRgb(255, 255, 255);
constexpr QRgb Shadow = qRgb(128, 128, 128);
constexpr QRgb Unpainted = qRgb(255, 0, 255);

// Gives both kinds of header the same layout: section 0 covers x 0 to 29, section 1 starts at 30,
// and with the default width of 40 the blank rest starts at 70. The expected pixels and drag
// positions below depend on these numbers.
std::unique_ptr<THeader> MakeHeader(bool kel, int width1 = 40) {
    std::unique_ptr<THeader> header =
        kel ? std::make_unique<TKelHeader>() : std::make_unique<THeader>();
    header->resize(120, 17);
    header->SetSections({QStringLiteral("Name"), QStringLiteral("Size")});
    header->SetSectionWidth(0, 30);
    header->SetSectionWidth(1, width1);
    return header;
}

} // namespace

class TestKelHead : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void backgroundErase_data();
    void backgroundErase();
    void paintsWholeArea_data();
    void paintsWholeArea();
    void dragResizesSection_data();
    void dragResizesSection();
};

// Runs once before the other tests, so every header they create picks up these colours instead of
// the desktop theme's.
void TestKelHead::initTestCase() {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Button, QColor(Face));
    palette.setColor(QPalette::Light, QColor(Highlight));
    palette.setColor(QPalette::Dark, QColor(Shadow));
    QApplication::setPalette(palette);
}

void TestKelHead::backgroundErase_data() {
    QTest::addColumn<bool>("kel");
    QTest::addColumn<bool>("erases");
    QTest::newRow("header-erases") << false << true;
    QTest::newRow("kel-header-does-not") << true << false;
}

void TestKelHead::backgroundErase() {
    QFETCH(bool, kel);
    QFETCH(bool, erases);
    const auto header = MakeHeader(kel);
    QCOMPARE(header->autoFillBackground(), erases);
    // This attribute tells Qt that the widget paints all its pixels itself, so a header that sets
    // it must also pass paintsWholeArea or stale pixels would show.
    QCOMPARE(header->testAttribute(Qt::WA_OpaquePaintEvent), !erases);
}

void TestKelHead::paintsWholeArea_data() {
    QTest::addColumn<bool>("kel");
    QTest::newRow("header") << false;
    QTest::newRow("kel-header") << true;
}

void TestKelHead::paintsWholeArea() {
    QFETCH(bool, kel);
    const auto header = MakeHeader(kel);
    QImage shown(header->size(), QImage::Format_RGB32);
    shown.fill(Unpainted);
    // Without the background pass, so only the header's own painting lands.
    header->render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());

    // QVERIFY2 leaves the test at the first failure, so the message names the topmost unpainted
    // pixel, leftmost in its row.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            QVERIFY2(shown.pixel(x, y) != Unpainted,
                     qPrintable(QStringLiteral("pixel %1,%2 unpainted").arg(x).arg(y)));
    // Sections at 0 (30 wide), 30 (40 wide), and the blank rest from 70.
    const QList<std::pair<QPoint, QRgb>> checks = {
        {{0, 0}, Highlight},  {{29, 5}, Shadow},   {{30, 5}, Highlight}, {{69, 5}, Shadow},
        {{70, 5}, Highlight}, {{119, 16}, Shadow}, {{5, 16}, Shadow},    {{2, 8}, Face},
        {{100, 8}, Face},     {{71, 1}, Face}};
    // Each area has a one-pixel frame, light at the left and dark at the right and bottom: x 29 is
    // the dark edge of section 0 and x 30 the light edge of section 1. The blank rest is framed
    // the same way, and (71,1) is already face colour.
    for (const auto& [at, color] : checks)
        QVERIFY2(shown.pixel(at) == color,
                 qPrintable(QStringLiteral("pixel %1,%2").arg(at.x()).arg(at.y())));
}

void TestKelHead::dragResizesSection_data() {
    QTest::addColumn<int>("startWidth1");
    QTest::addColumn<int>("pressX");
    QTest::addColumn<int>("releaseX");
    QTest::addColumn<int>("resized"); // the section reported, or -1 for no report
    QTest::addColumn<int>("width0");
    QTest::addColumn<int>("width1");

    // Section 0 is 30 wide.
    QTest::newRow("widen-first") << 40 << 30 << 50 << 0 << 50 << 40;
    // The new width is the mouse position less the section's left edge, not the distance dragged:
    // 45 - 0 = 45, where adding the movement would give 30 + 13 = 43.
    QTest::newRow("grip-two-pixels-off-the-edge") << 40 << 32 << 45 << 0 << 45 << 40;
    QTest::newRow("narrow-second") << 40 << 70 << 60 << 1 << 30 << 30;
    // 10 - 30 would be -20, so the width stops at zero.
    QTest::newRow("past-left-edge-gives-zero") << 40 << 70 << 10 << 1 << 30 << 0;
    // Both sections end at x 30 here. The later one has to win the press, or a section closed to
    // zero could not be dragged open: 45 - 30 = 15.
    QTest::newRow("zero-width-section-opens-again") << 0 << 30 << 45 << 1 << 30 << 15;
    QTest::newRow("press-off-edge-does-nothing") << 40 << 15 << 40 << -1 << 30 << 40;
    QTest::newRow("unchanged-width-no-report") << 40 << 30 << 30 << -1 << 30 << 40;
}

void TestKelHead::dragResizesSection() {
    QFETCH(int, startWidth1);
    QFETCH(int, pressX);
    QFETCH(int, releaseX);
    QFETCH(int, resized);
    QFETCH(int, width0);
    QFETCH(int, width1);
    const auto header = MakeHeader(true, startWidth1);
    header->show();
    QVERIFY(QTest::qWaitForWindowExposed(header.get()));
    // Attached after the setup, so that only reports from the drag are counted.
    QSignalSpy spy(header.get(), &THeader::SectionResized);

    QTest::mousePress(header.get(), Qt::LeftButton, Qt::NoModifier, QPoint(pressX, 8));
    QTest::mouseMove(header.get(), QPoint(releaseX, 8));
    // The section follows the mouse before the release.
    QCOMPARE(header->SectionWidth(0), width0);
    QCOMPARE(header->SectionWidth(1), width1);
    // Widths change during the drag, but the signal waits for the release, so a listener gets one
    // report per drag.
    QCOMPARE(spy.count(), 0);
    QTest::mouseRelease(header.get(), Qt::LeftButton, Qt::NoModifier, QPoint(releaseX, 8));

    QCOMPARE(header->SectionWidth(0), width0);
    QCOMPARE(header->SectionWidth(1), width1);
    if (resized < 0) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), resized);
        // The signal carries the section and its final width.
        QCOMPARE(spy.at(0).at(1).toInt(), resized == 0 ? width0 : width1);
    }
}

QTEST_MAIN(TestKelHead)
#include "tst_kelhead.moc"
