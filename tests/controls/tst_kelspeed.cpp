// Tests of the speed buttons: their face and glyph, the repaint on enabling, the palette query,
// and a group of buttons of which one stays down.
// SPDX-License-Identifier: MIT
#include "controls/KelSpeed.h"
#include "support/PaintCounter.h"

#include <QApplication>
#include <QTest>

namespace {

constexpr QRgb Face = qRgb(192, 192, 192);
constexpr QRgb Highlight = qRgb(255, 255, 255);
constexpr QRgb Shadow = qRgb(128, 128, 128);
constexpr QRgb Frame = qRgb(0, 0, 0);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);

// The menu button's kind of glyph: a short black bar on a dark grey ground (the bottom-left
// colour), and one white pixel at the top left that is neither ground nor ink.
QImage BarGlyph() {
    QImage glyph(8, 8, QImage::Format_RGB32);
    glyph.fill(qRgb(100, 100, 100));
    for (int y = 3; y < 5; ++y)
        for (int x = 1; x < 7; ++x)
            glyph.setPixel(x, y, Black);
    glyph.setPixel(0, 0, White);
    return glyph;
}

QImage IndexedGlyph(const QList<QRgb>& colors) {
    QImage glyph(8, 8, QImage::Format_Indexed8);
    glyph.setColorTable(colors);
    glyph.fill(0);
    return glyph;
}

struct TPixelCheck {
    QPoint At;
    QRgb Color;
};

} // namespace

Q_DECLARE_METATYPE(QList<TPixelCheck>)

class TestKelSpeed : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void faceAndGlyph_data();
    void faceAndGlyph();
    void disablingRepaints_data();
    void disablingRepaints();
    void paletteQuery();
    void groupKeepsOneDown();
};

void TestKelSpeed::initTestCase() {
    // The classic button colours, all distinct, so each pixel tells which rule drew it.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Button, QColor(Face));
    palette.setColor(QPalette::Light, QColor(Highlight));
    palette.setColor(QPalette::Dark, QColor(Shadow));
    palette.setColor(QPalette::Shadow, QColor(Frame));
    QApplication::setPalette(palette);
}

void TestKelSpeed::faceAndGlyph_data() {
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<TPixelCheck>>("checks");

    // A 13 x 13 button with the 8 x 8 glyph at (2, 2), or at (3, 3) while pressed.
    QTest::newRow("raised") << false << true
                            << QList<TPixelCheck>{
                                   {{0, 0}, Highlight}, {{11, 0}, Highlight}, {{12, 0}, Frame},
                                   {{0, 12}, Frame},    {{1, 1}, Face},       {{11, 1}, Shadow},
                                   {{1, 11}, Shadow},   {{11, 11}, Shadow},   {{2, 2}, White},
                                   {{3, 5}, Black},     {{9, 2}, Face},       {{10, 10}, Face}};
    QTest::newRow("pressed") << true << true
                             << QList<TPixelCheck>{
                                    {{0, 0}, Frame},  {{12, 0}, Highlight}, {{12, 12}, Highlight},
                                    {{1, 1}, Shadow}, {{11, 11}, Face},     {{3, 5}, Face},
                                    {{4, 6}, Black},  {{3, 3}, White},      {{10, 3}, Face}};
    // Ink in shadow, its copy one pixel right and down in highlight; white is no ink.
    QTest::newRow("disabled") << false << false
                              << QList<TPixelCheck>{{{3, 5}, Shadow},    {{8, 6}, Shadow},
                                                    {{4, 7}, Highlight}, {{9, 6}, Highlight},
                                                    {{9, 7}, Highlight}, {{3, 7}, Face},
                                                    {{9, 2}, Face},      {{2, 2}, Face}};
}

void TestKelSpeed::faceAndGlyph() {
    QFETCH(bool, down);
    QFETCH(bool, enabled);
    QFETCH(QList<TPixelCheck>, checks);
    TKelSpeedButton button;
    button.resize(13, 13);
    button.SetGlyph(BarGlyph());
    button.setDown(down);
    button.setEnabled(enabled);

    const QImage shown = button.grab().toImage();
    for (const TPixelCheck& check : checks)
        QVERIFY2(shown.pixel(check.At) == check.Color,
                 qPrintable(QStringLiteral("pixel %1,%2 is %3")
                                .arg(check.At.x())
                                .arg(check.At.y())
                                .arg(shown.pixel(check.At), 8, 16, QLatin1Char('0'))));
}

void TestKelSpeed::disablingRepaints_data() {
    QTest::addColumn<bool>("kel");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("kel-speed-button-at-once") << true << true;
    QTest::newRow("speed-button-later") << false << false;
}

void TestKelSpeed::disablingRepaints() {
    QFETCH(bool, kel);
    QFETCH(bool, atOnce);
    QWidget dialog;
    dialog.resize(60, 40);
    TSpeedButton* button = kel ? new TKelSpeedButton(&dialog) : new TSpeedButton(&dialog);
    button->setGeometry(2, 2, 23, 23);
    button->SetGlyph(BarGlyph());
    TPaintCounter paints(button);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(paints.Count > 0);

    paints.Count = 0;
    button->setEnabled(false);
    QCOMPARE(paints.Count > 0, atOnce);
    QTRY_VERIFY(paints.Count > 0);
    QVERIFY(!paints.EnabledAtLastPaint);
}

void TestKelSpeed::paletteQuery() {
    const QList<QRgb> colors = {qRgb(0, 0, 0), qRgb(1, 2, 3), qRgb(250, 128, 7)};
    TSpeedButton plain;
    plain.SetGlyph(IndexedGlyph(colors));
    QCOMPARE(plain.PaletteQuery(), colors);

    TKelSpeedButton kel;
    kel.SetGlyph(IndexedGlyph(colors));
    const TSpeedButton& asBase = kel;
    QVERIFY(asBase.PaletteQuery().isEmpty());
}

void TestKelSpeed::groupKeepsOneDown() {
    QWidget panel;
    TKelSpeedButton first(&panel), second(&panel), other(&panel), elsewhere;
    for (TKelSpeedButton* button : {&first, &second, &elsewhere})
        button->SetGroupIndex(101);
    other.SetGroupIndex(7);
    first.SetDown(true);
    other.SetDown(true);
    elsewhere.SetDown(true);

    QTest::mouseClick(&second, Qt::LeftButton);
    QVERIFY(second.Down());
    QVERIFY(!first.Down());
    // Another group, and the same number under another parent, are left alone.
    QVERIFY(other.Down());
    QVERIFY(elsewhere.Down());

    // A click on the button that is down leaves it down, and still clicks.
    int clicks = 0;
    connect(&second, &QAbstractButton::clicked, this, [&] { ++clicks; });
    QTest::mouseClick(&second, Qt::LeftButton);
    QVERIFY(second.Down());
    QCOMPARE(clicks, 1);

    // Without a group a button never stays down.
    TKelSpeedButton plain(&panel);
    plain.SetDown(true);
    QTest::mouseClick(&plain, Qt::LeftButton);
    QVERIFY(!plain.Down());
}

QTEST_MAIN(TestKelSpeed)
#include "tst_kelspeed.moc"
