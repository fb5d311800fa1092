// Tests of the glyphs, cursors and list icons at 2x, the size chosen for a screen, and their
// outline on dark backgrounds.
// SPDX-License-Identifier: MIT
#include "platform/Graphics.h"
#include "platform/Resources.h"
#include "support/ImageFixtures.h"
#include "widgets/SpeedButton.h"

#include <QApplication>
#include <QDirIterator>
#include <QPalette>
#include <QTest>

namespace {

// Every glyph, cursor and list icon: the pictures that buttons, the pointer and the file list show.
QStringList GlyphPaths() {
    QStringList paths;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.raw")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // ":/<name>.raw" holds the picture called <name>.
        const QString path = it.next().mid(2).chopped(4);
        if (!path.contains(QLatin1Char('@')) && (path.endsWith(QLatin1String("glyph")) ||
                                                 path.startsWith(QLatin1String("cursors/")) ||
                                                 path.startsWith(QLatin1String("filelist/"))))
            paths << path;
    }
    paths.sort();
    return paths;
}

QImage Doubled(const QImage& image) {
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage Halved(const QImage& image) {
    return image.scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

class TestGlyphSizes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyGlyphIsDrawnAtTwiceTheSize() {
        const QStringList paths = GlyphPaths();
        // 15 button glyphs, 2 cursors and 28 list icons.
        QCOMPARE(paths.size(), 45);
        int finer = 0;
        for (const QString& path : paths) {
            const QImage small = ResourceImage(path);
            QImage large = GlyphImage(path, 2.0);
            QVERIFY2(large.devicePixelRatio() == 2, qPrintable(path));
            large.setDevicePixelRatio(1);
            QCOMPARE(large.size(), small.size() * 2);
            // The same drawing: the clear colour (bottom-left) is the same, and sampled down it
            // is the 1x drawing nearly everywhere.
            QCOMPARE(large.pixel(0, large.height() - 1), small.pixel(0, small.height() - 1));
            QVERIFY2(DifferingPixels(Halved(large), small) * 6 < small.width() * small.height(),
                     qPrintable(path));
            finer += large != Doubled(small);
        }
        // Drawn again, not doubled: only the few made of straight bars come out the same.
        QVERIFY2(finer >= paths.size() - 4, qPrintable(QString::number(finer)));
    }

    void theNearerSizeIsTaken_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("scale");
        QTest::newRow("1x") << 1.0 << 1;
        QTest::newRow("1.25x") << 1.25 << 1;
        QTest::newRow("1.5x") << 1.5 << 2;
        QTest::newRow("1.75x") << 1.75 << 2;
        QTest::newRow("2x") << 2.0 << 2;
        QTest::newRow("3x") << 3.0 << 2;
    }
    void theNearerSizeIsTaken() {
        QFETCH(double, ratio);
        QFETCH(int, scale);
        QCOMPARE(DrawnScale(ratio), scale);
        const QImage glyph = GlyphImage(QStringLiteral("okglyph"), ratio);
        QCOMPARE(glyph.devicePixelRatio(), double(scale));
        QCOMPARE(glyph.deviceIndependentSize(), QSizeF(16, 16));
        // A picture drawn only once stays at its one size.
        QCOMPARE(GlyphImage(QStringLiteral("about"), ratio).devicePixelRatio(), 1.0);
    }

    void darkInkGetsALightOutlineOnDarkBackgrounds_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void darkInkGetsALightOutlineOnDarkBackgrounds() {
        QFETCH(double, ratio);
        const int reach = int(ratio);
        // A black dot and a yellow one on the clear silver.
        QImage glyph(12, 8, QImage::Format_RGB32);
        glyph.fill(qRgb(192, 192, 192));
        glyph.setPixel(3, 3, qRgb(0, 0, 0));
        glyph.setPixel(9, 3, qRgb(255, 255, 0));
        glyph.setDevicePixelRatio(ratio);

        QCOMPARE(ShownGlyph(glyph, QColor(240, 240, 240)), TransparentGlyph(glyph));
        const QImage dark = ShownGlyph(glyph, QColor(40, 40, 48));
        QCOMPARE(dark.devicePixelRatio(), ratio);
        // A logical pixel larger on every side, so that ink at the edge gets its outline too.
        QCOMPARE(dark.size(), glyph.size() + QSize(2 * reach, 2 * reach));
        const QPoint black(3 + reach, 3 + reach);
        const QPoint yellow(9 + reach, 3 + reach);
        for (int y = 0; y < dark.height(); ++y)
            for (int x = 0; x < dark.width(); ++x) {
                const QPoint at(x, y);
                const bool ring = std::abs(x - black.x()) <= reach &&
                                  std::abs(y - black.y()) <= reach && at != black;
                const QRgb pixel = dark.pixel(at);
                if (at == black || at == yellow)
                    QCOMPARE(pixel, glyph.pixel(at - QPoint(reach, reach)));
                else if (ring)
                    QVERIFY(qAlpha(pixel) == 255 && qGray(pixel) > 200);
                else
                    QCOMPARE(qAlpha(pixel), 0);
            }
    }

    // Black ink that borders the button's face vanishes on a dark face; there a light outline
    // lies between the two.
    void speedButtonGlyphReadsOnADarkPalette() {
        const QPalette light = QApplication::palette();
        QPalette dark = light;
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        const auto inkOnFace = [](const QPalette& palette) {
            QApplication::setPalette(palette);
            TSpeedButton button;
            button.resize(25, 25);
            button.SetGlyph(ResourceImage(QStringLiteral("speakerglyph")));
            const QImage shot = button.grab().toImage();
            const QRgb face = palette.color(QPalette::Button).rgb();
            int count = 0;
            for (int y = 4; y < shot.height() - 4; ++y)
                for (int x = 4; x < shot.width() - 4; ++x) {
                    if (shot.pixel(x, y) != qRgb(0, 0, 0))
                        continue;
                    for (const QPoint step :
                         {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                        count += shot.pixel(QPoint(x, y) + step) == face;
                }
            return count;
        };
        QVERIFY(inkOnFace(light) > 20);
        QCOMPARE(inkOnFace(dark), 0);
        QApplication::setPalette(light);
    }
};

QTEST_MAIN(TestGlyphSizes)
#include "tst_glyphsizes.moc"
