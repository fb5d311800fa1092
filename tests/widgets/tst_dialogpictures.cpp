// Tests of the message dialogs' face pictures and button glyphs.
// SPDX-License-Identifier: MIT
#include "platform/Resources.h"
#include "widgets/SpeedButton.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QTest>

namespace {

// Pixels of the picture's top-left colour that the edges reach through that colour: the
// background that the image control makes transparent.
int OuterBackground(const QImage& image) {
    // Fills inwards from all four edges, with a stack of points in place of recursion. A patch of
    // the background colour that the drawing encloses is never reached and so is not counted.
    const QRgb background = image.pixel(0, 0);
    QImage seen(image.size(), QImage::Format_Mono);
    seen.fill(0);
    QList<QPoint> open;
    for (int x = 0; x < image.width(); ++x)
        open << QPoint(x, 0) << QPoint(x, image.height() - 1);
    for (int y = 0; y < image.height(); ++y)
        open << QPoint(0, y) << QPoint(image.width() - 1, y);
    int count = 0;
    while (!open.isEmpty()) {
        const QPoint at = open.takeLast();
        // The bounds test has to come first, because neighbours of edge pixels lie outside the
        // image and must not be read. The seen test drops points that were put on the stack more
        // than once, such as the corners, and so lets the loop end.
        if (!image.rect().contains(at) || seen.pixelIndex(at) || image.pixel(at) != background)
            continue;
        seen.setPixel(at, 1);
        ++count;
        // Goes to the four direct neighbours only, so an outline whose pixels touch just at their
        // corners still holds the fill back.
        open << at + QPoint(1, 0) << at - QPoint(1, 0) << at + QPoint(0, 1) << at - QPoint(0, 1);
    }
    return count;
}

// Compares the whole value with its alpha, so a colour made by qRgb matches only fully opaque
// pixels.
int CountOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// Counts each pixel that is not fully transparent, whatever its colour.
int Opaque(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) != 0;
    return count;
}

const QRgb Silver = qRgb(192, 192, 192);

} // namespace

class TestDialogPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void facesAreSmallPicturesOnAPlainGround_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("mostColours");
        QTest::newRow("alert-256-colours") << QStringLiteral("alert") << 256;
        QTest::newRow("ask-16-colours") << QStringLiteral("ask") << 16;
    }
    void facesAreSmallPicturesOnAPlainGround() {
        QFETCH(QString, path);
        QFETCH(int, mostColours);
        const QImage face = ResourceImage(path);
        QCOMPARE(face.size(), QSize(59, 41));
        // An image without a colour table has a colorCount of 0, which would pass the limit below
        // without showing anything, so the format is checked first.
        QCOMPARE(face.format(), QImage::Format_Indexed8);
        QVERIFY2(face.colorCount() <= mostColours, qPrintable(QString::number(face.colorCount())));

        const QRgb ground = face.pixel(0, 0);
        QCOMPARE(ground, Silver);
        // The picture is 59 by 41, so its last column is 58 and its last row 40.
        for (const QPoint corner : {QPoint(58, 0), QPoint(0, 40), QPoint(58, 40)})
            QCOMPARE(face.pixel(corner), ground);
        // No pixel of that colour inside the drawing, where it would be a hole once transparent.
        QCOMPARE(OuterBackground(face), CountOf(face, ground));
        // A drawing, not a blank: the face and its sign take up a good part of the picture.
        const int drawn = 59 * 41 - CountOf(face, ground);
        // Of 59 * 41 = 2419 pixels more than 1209 must differ from the ground.
        QVERIFY2(drawn > 59 * 41 / 2, qPrintable(QString::number(drawn)));
    }

    // The second column tells which ink the sign is drawn in: green when true, red when false.
    void glyphsShowTheirSign_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("green");
        QTest::newRow("ok-check") << QStringLiteral("okglyph") << true;
        QTest::newRow("yes-check") << QStringLiteral("yesglyph") << true;
        QTest::newRow("no-sign") << QStringLiteral("noglyph") << false;
        QTest::newRow("cancel-cross") << QStringLiteral("cancelglyph") << false;
    }
    void glyphsShowTheirSign() {
        QFETCH(QString, path);
        QFETCH(bool, green);
        const QImage glyph = ResourceImage(path);
        QCOMPARE(glyph.size(), QSize(16, 16));
        QVERIFY(glyph.colorCount() <= 16);
        QCOMPARE(glyph.pixel(0, 15), Silver);
        for (const QPoint corner : {QPoint(0, 0), QPoint(15, 0), QPoint(15, 15)})
            QCOMPARE(glyph.pixel(corner), Silver);

        const QImage shown = TransparentGlyph(glyph);
        // Exactly the silver pixels become transparent: of the 256 in the glyph, those that are
        // not silver must be all that stays visible.
        QCOMPARE(Opaque(shown), 256 - CountOf(glyph, Silver));
        int greenInk = 0;
        int redInk = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb pixel = shown.pixel(x, y);
                if (qAlpha(pixel) == 0)
                    continue;
                // A pixel counts as ink of a colour only when that channel is strictly the
                // largest, so black, white and greys count as neither.
                greenInk += qGreen(pixel) > qRed(pixel) && qGreen(pixel) > qBlue(pixel);
                redInk += qRed(pixel) > qGreen(pixel) && qRed(pixel) > qBlue(pixel);
            }
        QVERIFY2(Opaque(shown) >= 40, qPrintable(QString::number(Opaque(shown))));
        // As both sides must be equal, each visible pixel has to be of the expected ink; a single
        // grey or black one would fail the row.
        QCOMPARE(green ? greenInk : redInk, Opaque(shown));

        // On a disabled button the dark outline keeps the sign's shape.
        const QImage disabled = DisabledGlyph(glyph, Qt::darkGray, Qt::white);
        // Drawing the disabled glyph may lose some pixels, but at least half as many as in the
        // enabled sign must remain visible.
        QVERIFY2(Opaque(disabled) >= Opaque(shown) / 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(Opaque(disabled)).arg(Opaque(shown))));
    }
};

QTEST_MAIN(TestDialogPictures)
#include "tst_dialogpictures.moc"
