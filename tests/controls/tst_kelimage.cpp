// Tests of the picture control: transparency, sizing, placement, tiling, opacity and repaints.
// SPDX-License-Identifier: MIT
#include "controls/KelImage.h"
#include "support/PaintCounter.h"

#include <QPainter>
#include <QPicture>
#include <QTest>

#include <stdexcept>

namespace {

// Puts TKelImage into small known situations and checks the pixels, sizes and answers that come
// back. The helpers build pictures and a grey parent; a rendering test then sets the control's
// properties and picture, draws it through the parent's grab() or straight onto an image with
// RenderTo(), and compares the result with an expected image worked out pixel by pixel.
// FirstDifference() turns that comparison into a text that is empty on success. Each test builds
// its own widgets, so the tests share no state and need no order among themselves.
constexpr QRgb Grey = qRgb(128, 128, 128); // the parent's background
// Magenta marks pixels that nothing has drawn on. The pictures rendered over it never contain this
// colour, so a pixel that keeps it was left alone by the control.
constexpr QRgb Unpainted = qRgb(255, 0, 255);

// Makes the widget paint a plain grey ground under its children. Children normally inherit the
// palette as well, so a grey pixel alone does not tell whose background it is;
// transparentBitmapShowsParentBackground() gives the control a colour of its own for that reason.
void MakeGrey(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor(Grey));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// The fill is needed because a new QImage starts with undefined pixels. RGB32 is always opaque, so
// callers that need alpha, as the icons do, must pass an ARGB32 format.
QImage Filled(const QSize& size, QRgb color, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    image.fill(color);
    return image;
}

// The alert dialog's kind of face: white ground, a red block, a blue bottom row, and one
// almost-white pixel that must not be taken for the ground.
QImage FacePicture() {
    // The top-left pixel is white and the bottom-left one blue, so the picture also shows from
    // which corner the ground colour is taken.
    QImage image = Filled(QSize(59, 41), qRgb(255, 255, 255));
    for (int y = 5; y < 25; ++y)
        for (int x = 10; x < 30; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    for (int x = 0; x < 59; ++x)
        image.setPixel(x, 40, qRgb(0, 0, 255));
    // This pixel touches the red block's right edge, which ends at x 29, and differs from white by
    // one step of red. It stays in the expected image, so only an exact colour match may be
    // cleared.
    image.setPixel(30, 20, qRgb(254, 255, 255));
    return image;
}

// Every pixel in a colour of its own, so any misplaced pixel shows.
QImage Gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // Dividing by width - 1 and height - 1 needs at least two pixels each way. At width 10, x 3
    // gives red 3 * 255 / 9 = 85. Only (0, 0) has the colour (0, 0, 77), so a transparent drawing
    // clears a single pixel of the picture.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / (width - 1), y * 255 / (height - 1), 77));
    return image;
}

// The image comes by value and setPixel() detaches it from shared data, so the caller's picture
// keeps its colours.
QImage Replaced(QImage image, QRgb from, QRgb to) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == from)
                image.setPixel(x, y, to);
    return image;
}

// The first pixel where actual, read from origin on, differs from expected; empty when none.
QString FirstDifference(const QImage& actual, const QPoint& origin, const QImage& expected) {
    // Only the area of expected is compared, so actual must cover origin plus that size. Pixels
    // around it need checks of their own.
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            // pixel() returns alpha along with the colour, and the message prints all of it as
            // eight hex digits, alpha first.
            const QRgb got = actual.pixel(origin + QPoint(x, y));
            if (got != want)
                return QStringLiteral("pixel %1,%2 is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(got, 8, 16, QLatin1Char('0'))
                    .arg(want, 8, 16, QLatin1Char('0'));
        }
    return QString();
}

// Builds a picture of the given kind and size in one green, so that tests of kind and size differ
// in nothing else. pkNone gives back the picture as constructed.
TPicture MakePicture(TPictureKind kind, const QSize& size) {
    TPicture picture;
    switch (kind) {
    case pkBitmap:
        picture.SetBitmap(Filled(size, qRgb(0, 128, 0)));
        break;
    case pkIcon:
        picture.SetIcon(Filled(size, qRgba(0, 128, 0, 255), QImage::Format_ARGB32));
        break;
    case pkMetafile: {
        QPicture metafile;
        QPainter painter(&metafile);
        painter.fillRect(QRect(QPoint(0, 0), size), QColor(0, 128, 0));
        // The recording must be finished before the metafile is handed over, and the painter would
        // otherwise live until the end of this block.
        painter.end();
        // Set by hand so that the metafile's size is exactly the requested one and does not depend
        // on what the painter recorded.
        metafile.setBoundingRect(QRect(QPoint(0, 0), size));
        picture.SetMetafile(metafile);
        break;
    }
    case pkNone:
        break;
    }
    return picture;
}

// Fails in the middle of painting, after noting whether a canvas was there, so that the state left
// behind by RenderTo() can be examined.
class TThrowingControl : public TKelGraphicControl {
public:
    // Starts false, so a Paint() that is never called fails the test too.
    bool HadCanvas = false;

protected:
    void Paint() override {
        HadCanvas = Canvas() != nullptr;
        throw std::runtime_error("paint failed");
    }
};

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself but supplies the rows for the function of the same name, so the two names must be changed
// together.
class TestKelImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaults();
    void transparentBitmapShowsParentBackground_data();
    void transparentBitmapShowsParentBackground();
    void transparentLeavesOtherPicturesAlone_data();
    void transparentLeavesOtherPicturesAlone();
    void autoSizeFollowsPicture();
    void emptyPictureKeepsSize();
    void setPictureCopiesContents();
    void placement_data();
    void placement();
    void tiles_data();
    void tiles();
    void enablingDoesNotRepaint();
    void opaqueOnlyForBitmapOfControlSize_data();
    void opaqueOnlyForBitmapOfControlSize();
    void paletteQuery_data();
    void paletteQuery();
    void canvasIsReleasedWhenPaintThrows();
};

void TestKelImage::defaults() {
    const TKelImage image;
    QCOMPARE(image.size(), QSize(105, 105));
    QVERIFY(image.Picture().IsEmpty());
    QVERIFY(!image.AutoSize() && !image.Stretch() && !image.Tile() && !image.Transparent() &&
            !image.Center());
    // With no picture there is nothing to cover the control's area, so it must not claim to be
    // opaque.
    QVERIFY(!image.IsOpaque());
}

void TestKelImage::transparentBitmapShowsParentBackground_data() {
    QTest::addColumn<bool>("transparent");
    QTest::newRow("transparent-white-shows-grey") << true;
    QTest::newRow("opaque-white-stays-white") << false;
}

void TestKelImage::transparentBitmapShowsParentBackground() {
    QFETCH(bool, transparent);
    QWidget dialog;
    MakeGrey(dialog);
    dialog.resize(100, 80);
    auto* image = new TKelImage(&dialog);
    // The parent's background counts, not the control's own.
    QPalette own = image->palette();
    own.setColor(QPalette::Window, Qt::green);
    image->setPalette(own);
    image->move(16, 16);
    image->SetTransparent(transparent);
    // Switched on before the picture arrives, so the size checked below must come from the change
    // made through Picture().
    image->SetAutoSize(true);
    image->Picture().SetBitmap(FacePicture());
    QCOMPARE(image->size(), QSize(59, 41));

    const QImage shown = dialog.grab().toImage();
    const QImage expected =
        transparent ? Replaced(FacePicture(), qRgb(255, 255, 255), Grey) : FacePicture();
    const QString difference = FirstDifference(shown, QPoint(16, 16), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // These two pixels lie diagonally just outside the control, which covers x 16 to 74 and y 16
    // to 56. They catch drawing that spills over its corners.
    QCOMPARE(shown.pixel(15, 15), Grey);
    QCOMPARE(shown.pixel(16 + 59, 16 + 41), Grey);
}

void TestKelImage::transparentLeavesOtherPicturesAlone_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QImage>("expected");

    // The icon's right half is clear; drawn as an icon, the parent shows there.
    QImage expectedIcon = Filled(QSize(20, 10), qRgb(255, 255, 255));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            expectedIcon.setPixel(x, y, Grey);
    QTest::newRow("icon") << int(pkIcon) << expectedIcon;

    // The white ground would turn grey if the metafile were treated like a transparent bitmap.
    QImage expectedMetafile = Filled(QSize(20, 10), qRgb(255, 255, 255));
    for (int y = 2; y < 6; ++y)
        for (int x = 12; x < 16; ++x)
            expectedMetafile.setPixel(x, y, qRgb(255, 0, 0));
    QTest::newRow("metafile") << int(pkMetafile) << expectedMetafile;
}

void TestKelImage::transparentLeavesOtherPicturesAlone() {
    QFETCH(int, kind);
    QFETCH(QImage, expected);
    QWidget dialog;
    MakeGrey(dialog);
    dialog.resize(60, 40);
    auto* image = new TKelImage(&dialog);
    image->move(5, 5);
    image->SetTransparent(true);
    image->SetAutoSize(true);
    if (kind == pkIcon) {
        // The left half is opaque white. Clearing by the top-left colour would wrongly remove it,
        // while the icon's own alpha clears only the right half.
        QImage icon = Filled(QSize(20, 10), qRgba(255, 255, 255, 255), QImage::Format_ARGB32);
        for (int y = 0; y < 10; ++y)
            for (int x = 10; x < 20; ++x)
                icon.setPixel(x, y, qRgba(0, 0, 0, 0));
        image->Picture().SetIcon(icon);
    } else {
        QPicture metafile;
        QPainter painter(&metafile);
        painter.fillRect(QRect(0, 0, 20, 10), Qt::white);
        painter.fillRect(QRect(12, 2, 4, 4), Qt::red);
        painter.end();
        metafile.setBoundingRect(QRect(0, 0, 20, 10));
        image->Picture().SetMetafile(metafile);
    }
    QCOMPARE(image->size(), QSize(20, 10));

    const QString difference = FirstDifference(dialog.grab().toImage(), QPoint(5, 5), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestKelImage::autoSizeFollowsPicture() {
    QWidget dialog;
    auto* image = new TKelImage(&dialog);
    image->move(7, 9);
    image->SetAutoSize(true);
    image->Picture().SetBitmap(FacePicture());
    QCOMPARE(image->geometry(), QRect(7, 9, 59, 41));

    TPicture smaller;
    smaller.SetBitmap(Filled(QSize(30, 20), qRgb(0, 0, 0)));
    // This time the picture is replaced as a whole. The control must follow that path too, and
    // shrink without moving.
    image->SetPicture(smaller);
    QCOMPARE(image->geometry(), QRect(7, 9, 30, 20));

    // Setting AutoSize again sizes the control again, although the value stays True.
    image->resize(50, 50);
    image->SetAutoSize(true);
    QCOMPARE(image->size(), QSize(30, 20));

    // Tiling switches AutoSize off but leaves the present size, so the 10 x 10 picture set next no
    // longer resizes the control.
    image->SetTile(true);
    QVERIFY(!image->AutoSize());
    QCOMPARE(image->size(), QSize(30, 20));
    image->Picture().SetBitmap(Filled(QSize(10, 10), qRgb(0, 0, 0)));
    QCOMPARE(image->size(), QSize(30, 20));
}

void TestKelImage::emptyPictureKeepsSize() {
    TKelImage image;
    image.SetAutoSize(true);
    image.Picture().Clear();
    // A metafile without content counts as empty as well. In both cases the control keeps its 105
    // x 105 and does not shrink to nothing, even with AutoSize on.
    image.Picture().SetMetafile(QPicture());
    QVERIFY(image.Picture().IsEmpty());
    QCOMPARE(image.size(), QSize(105, 105));
}

void TestKelImage::setPictureCopiesContents() {
    TPicture source;
    int sourceChanges = 0;
    // Set before the first bitmap, so both SetBitmap() calls on source are counted.
    source.OnChange = [&] { ++sourceChanges; };
    source.SetBitmap(Filled(QSize(8, 8), qRgb(0, 0, 0)));

    TKelImage image;
    image.SetAutoSize(true);
    image.SetPicture(source);
    QCOMPARE(image.size(), QSize(8, 8));

    source.SetBitmap(Filled(QSize(4, 4), qRgb(0, 0, 0)));
    QCOMPARE(image.Picture().Width(), 8);
    image.Picture().Clear();
    // Two changes come from source itself. A third would mean that clearing the control's picture
    // reached the source, or that its OnChange had been copied along.
    QCOMPARE(sourceChanges, 2);
}

void TestKelImage::placement_data() {
    QTest::addColumn<QSize>("controlSize");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QRect>("dest");

    // The picture is 10 x 6.
    QTest::newRow("top-left") << QSize(30, 20) << false << false << false << QRect(0, 0, 10, 6);
    // (25 - 10) / 2 gives 7 and (17 - 6) / 2 gives 5, which leaves 8 columns on the right and 6
    // rows below.
    QTest::newRow("center-odd-pixel-goes-right-and-bottom")
        << QSize(25, 17) << false << true << false << QRect(7, 5, 10, 6);
    // (6 - 10) / 2 = -2 and (4 - 6) / 2 = -1, so the control shows picture columns 2 to 7 and rows
    // 1 to 4.
    QTest::newRow("center-larger-than-control")
        << QSize(6, 4) << false << true << false << QRect(-2, -1, 10, 6);
    // Exactly twice the picture's size, so each picture pixel becomes a clean 2 x 2 block without
    // rounding.
    QTest::newRow("stretch") << QSize(20, 12) << true << false << false << QRect(0, 0, 20, 12);
    QTest::newRow("stretch-wins-over-center")
        << QSize(20, 12) << true << true << false << QRect(0, 0, 20, 12);
    QTest::newRow("transparent-center")
        << QSize(25, 17) << false << true << true << QRect(7, 5, 10, 6);
    QTest::newRow("transparent-stretch")
        << QSize(20, 12) << true << false << true << QRect(0, 0, 20, 12);
}

void TestKelImage::placement() {
    QFETCH(QSize, controlSize);
    QFETCH(bool, stretch);
    QFETCH(bool, center);
    QFETCH(bool, transparent);
    QFETCH(QRect, dest);
    const QImage picture = Gradient(10, 6);
    QWidget dialog;
    MakeGrey(dialog);
    auto* image = new TKelImage(&dialog);
    image->resize(controlSize);
    image->SetStretch(stretch);
    image->SetCenter(center);
    image->SetTransparent(transparent);
    image->Picture().SetBitmap(picture);

    QImage shown = Filled(controlSize, Unpainted);
    image->RenderTo(shown);

    QImage expected = Filled(controlSize, Unpainted);
    for (int y = 0; y < controlSize.height(); ++y)
        for (int x = 0; x < controlSize.width(); ++x) {
            // Outside dest the expected image stays magenta, in the transparent rows too: the
            // control must leave that area to whatever lies beneath.
            if (!dest.contains(x, y))
                continue;
            // Maps a control pixel back to its picture pixel, rounding down. Stretched to 20 wide,
            // x 13 gives 13 * 10 / 20 = 6.
            const QRgb source = picture.pixel((x - dest.x()) * picture.width() / dest.width(),
                                              (y - dest.y()) * picture.height() / dest.height());
            expected.setPixel(x, y, transparent && source == picture.pixel(0, 0) ? Grey : source);
        }
    const QString difference = FirstDifference(shown, QPoint(0, 0), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestKelImage::tiles_data() {
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<bool>("transparent");
    // 16 x 16 in 40 x 20: three columns and two rows, clipped.
    QTest::newRow("plain") << QSize(16, 16) << false;
    QTest::newRow("transparent") << QSize(16, 16) << true;
    // 16 x 8 in 40 x 20 makes three columns and three rows, the last cut to 8 wide and 4 high.
    // Unequal sides reveal a mix-up of width and height.
    QTest::newRow("wider-than-high") << QSize(16, 8) << false;
}

void TestKelImage::tiles() {
    QFETCH(QSize, pictureSize);
    QFETCH(bool, transparent);
    const QImage picture = Gradient(pictureSize.width(), pictureSize.height());
    QWidget dialog;
    MakeGrey(dialog);
    auto* image = new TKelImage(&dialog);
    image->resize(40, 20);
    // Stretch is on as well, so the expected tiles also show that Tile wins over it.
    image->SetStretch(true);
    image->SetTile(true);
    image->SetTransparent(transparent);
    image->Picture().SetBitmap(picture);

    // Larger than the 40 x 20 control on purpose: a tile that is not clipped at the control's edge
    // would paint over the magenta margin.
    QImage shown = Filled(QSize(48, 24), Unpainted);
    image->RenderTo(shown);
    QImage expected = Filled(shown.size(), Unpainted);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const QRgb source = picture.pixel(x % picture.width(), y % picture.height());
            expected.setPixel(x, y, transparent && source == picture.pixel(0, 0) ? Grey : source);
        }
    const QString difference = FirstDifference(shown, QPoint(0, 0), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestKelImage::enablingDoesNotRepaint() {
    QWidget dialog;
    dialog.resize(200, 100);
    auto* image = new TKelImage(&dialog);
    image->Picture().SetBitmap(FacePicture());
    // A neighbour whose repaint shows that a round of pending paints has run.
    auto* neighbour = new QWidget(&dialog);
    // Placed to the right of the 105 pixel wide image, so that its repaint does not involve the
    // image.
    neighbour->setGeometry(120, 0, 40, 40);
    TPaintCounter imagePaints(image);
    TPaintCounter neighbourPaints(neighbour);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(imagePaints.Count > 0);

    // The control starts enabled, so both steps are real changes.
    for (const bool enabled : {false, true}) {
        imagePaints.Count = 0;
        neighbourPaints.Count = 0;
        image->setEnabled(enabled);
        QCOMPARE(image->isEnabled(), enabled);
        // Requested after setEnabled(), so by the time the neighbour has painted, a repaint that
        // enabling had asked of the image would have shown up as well.
        neighbour->update();
        QTRY_VERIFY(neighbourPaints.Count > 0);
        QCOMPARE(imagePaints.Count, 0);
    }
    // Proves that the counter still notices paints, since a zero above would otherwise mean
    // little.
    image->update();
    QTRY_VERIFY(imagePaints.Count > 0);
}

void TestKelImage::opaqueOnlyForBitmapOfControlSize_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<bool>("opaque");

    QTest::newRow("bitmap-of-control-size") << int(pkBitmap) << QSize(105, 105) << false << true;
    // One column short is enough to leave part of the background visible.
    QTest::newRow("narrower-bitmap") << int(pkBitmap) << QSize(104, 105) << false << false;
    QTest::newRow("icon-of-control-size") << int(pkIcon) << QSize(105, 105) << false << false;
    QTest::newRow("metafile-of-control-size")
        << int(pkMetafile) << QSize(105, 105) << false << false;
    // AutoSize shrinks the control to 59 x 41, so the bitmap covers it again.
    QTest::newRow("auto-sized-bitmap") << int(pkBitmap) << QSize(59, 41) << true << true;
}

void TestKelImage::opaqueOnlyForBitmapOfControlSize() {
    QFETCH(int, kind);
    QFETCH(QSize, pictureSize);
    QFETCH(bool, autoSize);
    QFETCH(bool, opaque);
    TKelImage image;
    image.SetAutoSize(autoSize);
    image.SetPicture(MakePicture(TPictureKind(kind), pictureSize));
    QCOMPARE(image.IsOpaque(), opaque);
    // The size stays as it was, but without a picture the control must stop calling itself opaque.
    image.Picture().Clear();
    QVERIFY(!image.IsOpaque());
}

void TestKelImage::paletteQuery_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<bool>("answersPalette");

    QTest::newRow("indexed-bitmap") << int(pkBitmap) << true << true;
    QTest::newRow("true-colour-bitmap") << int(pkBitmap) << false << false;
    QTest::newRow("indexed-icon") << int(pkIcon) << true << false;
}

void TestKelImage::paletteQuery() {
    QFETCH(int, kind);
    QFETCH(bool, indexed);
    QFETCH(bool, answersPalette);
    const QList<QRgb> colors = {qRgb(0, 0, 0), qRgb(10, 20, 30), qRgb(200, 100, 50)};
    QImage picture(4, 4, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (indexed) {
        picture.setColorTable(colors);
        // For an indexed image this is the index 1, not a colour. Entry 1 is the colour the other
        // branch fills in directly, so both pictures look alike.
        picture.fill(1);
    } else {
        picture.fill(colors[1]);
    }
    TKelImage image;
    if (kind == pkBitmap)
        image.Picture().SetBitmap(picture);
    else
        image.Picture().SetIcon(picture);
    QCOMPARE(image.PaletteQuery(), answersPalette ? colors : QList<QRgb>());
}

void TestKelImage::canvasIsReleasedWhenPaintThrows() {
    TThrowingControl control;
    QImage target = Filled(control.size(), Unpainted);
    // The exception must pass through RenderTo() to the caller and still leave no canvas behind,
    // since the canvas is valid only while painting.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, control.RenderTo(target));
    QVERIFY(control.HadCanvas);
    QVERIFY(!control.Canvas());
}

// Supplies main() with the QApplication that widgets need.
QTEST_MAIN(TestKelImage)
#include "tst_kelimage.moc"
