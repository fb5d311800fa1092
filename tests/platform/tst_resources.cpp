// Tests of the built-in face picture, the hand cursors with their table, the menu glyph and the
// application icon.
// SPDX-License-Identifier: MIT
#include "platform/Cursors.h"
#include "platform/Resources.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// The static is filled on the first call, from inside a running test, so the resource is loaded
// once and after the application object exists. The pixel loops below then share that one image.
const QImage& Face() {
    static const QImage face = ResourceImage(QStringLiteral("face"));
    return face;
}

bool IsGrey(QRgb pixel) {
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

// Both comparisons are strict, so a grey such as 192,192,192 fails, and so does cyan, whose green
// equals its blue.
bool IsBlueish(QRgb pixel) {
    return qBlue(pixel) > qRed(pixel) && qBlue(pixel) > qGreen(pixel);
}

// The ground is what lies inside the frame, off the dish, away from the numerals.
QRgb Ground() {
    // About 42 pixels from the centre, so beyond the 40 pixels that the hands reach, and 17 pixels
    // inside the inner edge of the frame.
    return Face().pixel(20, 20);
}

QRgb Dish() {
    return Face().pixel(50, 50);
}

// Where the date goes by default: from 3,84, as large as "18/88/88 " in the 9-pixel date font
// (38 by 10 with the fonts of Debian 12), with room to spare for a wider fallback font.
const QRect DateArea(QPoint(3, 84), QPoint(44, 95));

// Inside the frame: "12" at the top centre, "3" at the right middle, "6" at the bottom centre,
// "9" at the left middle.
const QList<std::pair<const char*, QRect>> NumeralBoxes = {
    {"12-top-centre", QRect(QPoint(40, 3), QPoint(59, 11))},
    {"3-right-middle", QRect(QPoint(88, 40), QPoint(96, 59))},
    {"6-bottom-centre", QRect(QPoint(40, 88), QPoint(59, 96))},
    {"9-left-middle", QRect(QPoint(3, 40), QPoint(11, 59))}};

// Compared exactly, so a numeral pixel blended with its background does not count as part of a
// numeral.
const QRgb Cyan = qRgb(0, 255, 255);

} // namespace

// The slots run in the order of their declaration. cursorTable relies on this, as it expects a
// cursor table that nothing has filled yet.
class TestResources : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void faceIsA100SquarePaletteImage() {
        QCOMPARE(Face().size(), QSize(100, 100));
        // In an indexed image pixel() looks the colour up in the table, so the tests below compare
        // colours, not indices.
        QCOMPARE(Face().format(), QImage::Format_Indexed8);
        QVERIFY(Face().colorCount() <= 256);
    }

    void faceHasALightFrame() {
        QCOMPARE(Face().pixel(0, 0), qRgb(255, 255, 255));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                // The smallest distance to an edge tells the frame: 2,50 gives 2 and is checked,
                // while 3,50 gives 3 and is skipped. The frame is thus three pixels wide.
                if (std::min({x, y, 99 - x, 99 - y}) > 2)
                    continue;
                const QRgb pixel = Face().pixel(x, y);
                QVERIFY2(IsGrey(pixel) && qGray(pixel) >= 144,
                         qPrintable(QStringLiteral("frame pixel %1,%2").arg(x).arg(y)));
            }
        QVERIFY(!IsGrey(Face().pixel(3, 3)));
    }

    void faceHasADarkerDishUnderTheHands() {
        QVERIFY(IsBlueish(Ground()));
        QVERIFY(IsBlueish(Dish()));
        QVERIFY(qBlue(Dish()) < qBlue(Ground()));
        // The hands of the default 88-pixel face reach 40 pixels out from 50,50.
        for (int degrees = 0; degrees < 360; degrees += 15) {
            // Measured clockwise from twelve, as on a clock: at(28) is 50,22 for 0 degrees and
            // 78,50 for 90 degrees.
            const double angle = degrees * std::numbers::pi / 180.0;
            const auto at = [angle](double radius) {
                return QPoint(static_cast<int>(std::lround(50 + radius * std::sin(angle))),
                              static_cast<int>(std::lround(50 - radius * std::cos(angle))));
            };
            // At radius 28 the dish must have its exact colour. At 37 it is enough not to be
            // ground, so a shaded rim passes.
            QVERIFY2(Face().pixel(at(28)) == Dish(), qPrintable(QString::number(degrees)));
            QVERIFY2(Face().pixel(at(37)) != Ground(), qPrintable(QString::number(degrees)));
        }
        QCOMPARE(Face().pixel(10, 10), Ground());
        QCOMPARE(Face().pixel(89, 89), Ground());
    }

    void faceNumeralsSitAtTheEdges_data() {
        QTest::addColumn<QRect>("box");
        for (const auto& [name, box] : NumeralBoxes)
            QTest::newRow(name) << box;
    }
    void faceNumeralsSitAtTheEdges() {
        QFETCH(QRect, box);
        int inBox = 0;
        // QRect's bottom() and right() belong to the rectangle when it is built from two corners,
        // hence the <= here: columns 40 to 59 are 20 pixels.
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                inBox += Face().pixel(x, y) == Cyan;
        QVERIFY2(inBox >= 10, qPrintable(QString::number(inBox)));
    }

    // The other half of the test above. That one wants enough cyan in each box, this one wants
    // none outside the boxes, so together they pin the numerals down.
    void faceNumeralsAreNowhereElse() {
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                if (Face().pixel(x, y) != Cyan)
                    continue;
                const bool inABox =
                    std::any_of(NumeralBoxes.begin(), NumeralBoxes.end(),
                                [x, y](const auto& entry) { return entry.second.contains(x, y); });
                QVERIFY2(inABox, qPrintable(QStringLiteral("numeral pixel %1,%2").arg(x).arg(y)));
            }
    }

    void faceLeavesTheDateAreaPlain() {
        for (int y = DateArea.top(); y <= DateArea.bottom(); ++y)
            for (int x = DateArea.left(); x <= DateArea.right(); ++x) {
                // Two colours are allowed because the area runs from 3,95, about 65 pixels from
                // the centre, to 44,84, about 35 pixels from it, and so may cross the edge of the
                // dish.
                const QRgb pixel = Face().pixel(x, y);
                QVERIFY2(pixel == Ground() || pixel == Dish(),
                         qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
    }

    void cursorsAreOneBitWithTheHotSpotOnTheHand_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("grab") << QStringLiteral("CLOCKHANDGRAB");
        QTest::newRow("point") << QStringLiteral("CLOCKHANDPOINT");
    }
    void cursorsAreOneBitWithTheHotSpotOnTheHand() {
        QFETCH(QString, name);
        const QImage image = ResourceImage(QStringLiteral("cursors/%1").arg(name));
        QCOMPARE(image.size(), QSize(32, 32));

        const QCursor cursor = LoadCursorResource(name);
        // A bitmap shape shows that the resource was found, since a missing one gives the arrow.
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), QPoint(5, 1));
        const QImage bitmap = cursor.bitmap().toImage();
        const QImage mask = cursor.mask().toImage();
        QCOMPARE(bitmap.size(), QSize(32, 32));
        QCOMPARE(mask.size(), QSize(32, 32));

        const QRgb black = qRgb(0, 0, 0);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb pixel = image.pixel(x, y);
                const bool clear = qAlpha(pixel) == 0;
                QVERIFY2(clear || pixel == black || pixel == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
                // In a QBitmap a set bit reads back as black. A set mask bit makes the cursor
                // opaque there, so the mask must be set just where the picture is not clear.
                QCOMPARE(mask.pixel(x, y) == black, !clear);
                // The comparison includes alpha, so a clear pixel stored as 0,0,0 with alpha 0 is
                // not black, and its bitmap bit must stay unset. White and clear pixels then
                // differ in the mask alone.
                QCOMPARE(bitmap.pixel(x, y) == black, pixel == black);
            }
        // The hot spot lies on an opaque pixel of the outline, not beside the hand.
        QCOMPARE(image.pixel(5, 1), black);
    }

    void pointingFingerTipIsTheTopOfTheHand() {
        const QImage image = ResourceImage(QStringLiteral("cursors/CLOCKHANDPOINT"));
        for (int x = 0; x < 32; ++x)
            QCOMPARE(qAlpha(image.pixel(x, 0)), 0);
        // Row 0 is clear and row 1 is opaque at columns 5 and 6 alone, which makes the hot spot
        // 5,1 part of the finger tip.
        for (int x = 0; x < 32; ++x)
            QCOMPARE(qAlpha(image.pixel(x, 1)) != 0, x == 5 || x == 6);
    }

    void missingCursorResourceGivesTheArrow() {
        QCOMPARE(LoadCursorResource(QStringLiteral("NOSUCHCURSOR")).shape(), Qt::ArrowCursor);
    }

    // The table outlives the test. The steps go from an empty table through registration to a
    // replaced entry, and the last step leaves the wait cursor under the grab number.
    void cursorTable() {
        QCOMPARE(ScreenCursor(crClockHandGrab).shape(), Qt::ArrowCursor);
        RegisterClockCursors();
        QCOMPARE(ScreenCursor(crClockHandGrab).bitmap().toImage(),
                 LoadCursorResource(QStringLiteral("CLOCKHANDGRAB")).bitmap().toImage());
        QCOMPARE(ScreenCursor(crClockHandPoint).bitmap().toImage(),
                 LoadCursorResource(QStringLiteral("CLOCKHANDPOINT")).bitmap().toImage());
        // Without this, a table that gave one picture for both numbers could go unnoticed if the
        // two resources were alike.
        QVERIFY(ScreenCursor(crClockHandGrab).bitmap().toImage() !=
                ScreenCursor(crClockHandPoint).bitmap().toImage());
        // Numbers that nobody registered give the arrow, whether zero, positive or negative.
        QCOMPARE(ScreenCursor(0).shape(), Qt::ArrowCursor);
        QCOMPARE(ScreenCursor(3).shape(), Qt::ArrowCursor);
        QCOMPARE(ScreenCursor(-11).shape(), Qt::ArrowCursor);

        // Registering a number again replaces its cursor and leaves the other entries as they
        // were.
        RegisterCursor(crClockHandGrab, QCursor(Qt::WaitCursor));
        QCOMPARE(ScreenCursor(crClockHandGrab).shape(), Qt::WaitCursor);
        QCOMPARE(ScreenCursor(crClockHandPoint).shape(), Qt::BitmapCursor);
    }

    // Qt keeps override cursors on a stack, and overrideCursor() is null when it is empty. The
    // nested blocks check that each object takes back its own cursor: wait, arrow, wait again,
    // none.
    void screenCursorIsPoppedWhenItGoes() {
        QVERIFY(!QGuiApplication::overrideCursor());
        {
            const TScreenCursor busy(QCursor(Qt::WaitCursor));
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                const TScreenCursor message(QCursor(Qt::ArrowCursor));
                QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            }
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void menuGlyphIsABlackBarOnSilver() {
        const QImage glyph = ResourceImage(QStringLiteral("menuglyph"));
        QCOMPARE(glyph.size(), QSize(8, 8));
        // Both corners are included, so the bar is 6 by 2 pixels, with one silver column left and
        // right of it.
        const QRect bar(QPoint(1, 3), QPoint(6, 4));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                QCOMPARE(glyph.pixel(x, y),
                         bar.contains(x, y) ? qRgb(0, 0, 0) : qRgb(192, 192, 192));
    }

    void applicationIconIsARoundedFaceAtEachSmallSize() {
        const QIcon icon = ApplicationIcon();
        const QList<QSize> sizes = {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
        // Compared as lists, so the order of the sizes counts too.
        QCOMPARE(icon.availableSizes(), sizes);
        for (const QSize& size : sizes) {
            const QImage picture = icon.pixmap(size).toImage();
            QCOMPARE(picture.size(), size);
            const int last = size.width() - 1;
            // Rounded corners are clear; the frame and the dish in the middle are opaque.
            for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last)})
                QCOMPARE(qAlpha(picture.pixel(corner)), 0);
            // The point scales with the icon: 7,2 at 16 pixels and 31,8 at 64.
            QCOMPARE(qAlpha(picture.pixel(last / 2, size.width() / 8)), 255);
            // A quarter in from the left at half height, 4,8 at 16 pixels, so beside the centre
            // where the hands meet.
            const QRgb middle = picture.pixel(size.width() / 4, size.width() / 2);
            QCOMPARE(qAlpha(middle), 255);
            QVERIFY(IsBlueish(middle));
        }
    }
};

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
