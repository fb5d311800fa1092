// Tests of the face at more device pixels than logical ones: the mapping between the two, the
// pictures at device size and the hands drawn at the finer pixels.
// SPDX-License-Identifier: MIT
#include "face/ClockFace.h"
#include "face/DevicePixels.h"
#include "face/FaceImage.h"
#include "platform/DateTime.h"
#include "support/ImageFixtures.h"

#include <QTest>

namespace {

constexpr TColor HourColor = RGB(255, 0, 0);
constexpr TColor MinuteColor = RGB(0, 255, 0);
constexpr TColor SecondColor = RGB(255, 255, 0);

TFaceLayout Layout(std::uint8_t style = csAnalog) {
    TFaceLayout layout;
    layout.Elements = DefaultElements();
    layout.Elements[eiHourHand].Color = HourColor;
    layout.Elements[eiMinuteHand].Color = MinuteColor;
    layout.Elements[eiSecondHand].Color = SecondColor;
    layout.Style = style;
    layout.Face = QRect(6, 6, 88, 88);
    layout.Date = QRect(3, 84, 50, 12);
    layout.ShowDate = true;
    layout.TimeFont = DefaultTimeFont();
    layout.DateFont = DefaultDateFont();
    layout.DateText = QStringLiteral("12/22/26");
    return layout;
}

TDateTime At(int hour, int minute, int second) {
    return EncodeDate(2026, 12, 22) + EncodeTime(hour, minute, second);
}

// The image sampled down to one pixel in two and up again: what a doubled 1x drawing would be.
QImage DownAndUp(const QImage& image) {
    return image.scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

class TestDevicePixels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rectanglesMapBothWays_data() {
        QTest::addColumn<QRect>("logical");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRect>("device");
        QTest::newRow("1x") << QRect(3, 5, 7, 2) << 1.0 << QRect(3, 5, 7, 2);
        QTest::newRow("2x") << QRect(3, 5, 7, 2) << 2.0 << QRect(6, 10, 14, 4);
        // 4.5 rounds to the even 4 and 7.5 to 8: the edges the window system repaints between.
        QTest::newRow("1.5x-odd") << QRect(3, 5, 2, 1) << 1.5 << QRect(4, 8, 4, 1);
        QTest::newRow("1.5x-even") << QRect(2, 4, 2, 2) << 1.5 << QRect(3, 6, 3, 3);
        QTest::newRow("1.25x") << QRect(0, 0, 10, 1) << 1.25 << QRect(0, 0, 12, 1);
    }
    void rectanglesMapBothWays() {
        QFETCH(QRect, logical);
        QFETCH(double, ratio);
        QFETCH(QRect, device);
        QCOMPARE(DeviceRect(logical, ratio), device);
        // The way back holds the device pixels, and never a row or column more than it needs.
        const QRect back = LogicalRect(device, ratio);
        QVERIFY(back.contains(logical));
        QVERIFY(DeviceRect(back, ratio).contains(device));
        // A repaint of the way back shows every one of the device pixels.
        QVERIFY(InnerDeviceRect(back, ratio).contains(device));
        QVERIFY(device.contains(InnerDeviceRect(logical, ratio)));
        QVERIFY(back.width() <= logical.width() + 2 && back.height() <= logical.height() + 2);
    }

    void neighboursShareNoDevicePixel() {
        for (const double ratio : {1.25, 1.5, 1.75, 2.0, 3.0}) {
            int covered = 0;
            for (int x = 0; x < 40; ++x) {
                const QRect left = DeviceRect(QRect(x, 0, 1, 1), ratio);
                const QRect right = DeviceRect(QRect(x + 1, 0, 1, 1), ratio);
                QCOMPARE(left.right() + 1, right.left());
                covered += left.width();
            }
            QCOMPARE(covered, DeviceRect(QRect(0, 0, 40, 1), ratio).width());
        }
    }

    void largeFacesAreComposedAtOneX_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<double>("screen");
        QTest::addColumn<double>("ratio");
        QTest::newRow("built-in-2x") << QSize(100, 100) << 2.0 << 2.0;
        QTest::newRow("full-hd-2x") << QSize(1920, 1080) << 2.0 << 2.0;
        QTest::newRow("wide-1.5x") << QSize(2000, 1000) << 1.5 << 1.5;
        // 12 MB at 1x would be 48 MB at 2x.
        QTest::newRow("large-2x") << QSize(3000, 1000) << 2.0 << 1.0;
        QTest::newRow("large-1x") << QSize(3000, 1000) << 1.0 << 1.0;
    }
    void largeFacesAreComposedAtOneX() {
        QFETCH(QSize, picture);
        QFETCH(double, screen);
        QFETCH(double, ratio);
        QCOMPARE(FaceRatio(picture, screen), ratio);
    }

    void builtInFaceIsDrawnAtTwiceTheSize() {
        const QImage face = BuiltInFace();
        const QImage large = DevicePicture(face, 2);
        QCOMPARE(large.size(), face.size() * 2);
        // A doubled 1x drawing survives sampling down and up unchanged; the dish's rim, the hour
        // marks and the numerals are drawn at the finer pixels.
        QVERIFY(DifferingPixels(large, DownAndUp(large)) > 200);
        // The same picture all the same: at half size it is the 1x drawing nearly everywhere.
        const QImage down = large.scaled(face.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                .convertToFormat(face.format());
        QVERIFY(DifferingPixels(down, face) < face.width() * face.height() / 20);
        // Fractional ratios shrink the 2x drawing.
        QCOMPARE(DevicePicture(face, 1.5).size(), QSize(150, 150));
        QCOMPARE(DevicePicture(face, 1).cacheKey(), face.cacheKey());
    }

    void picturesAreScaledSmoothlyOnce() {
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::black);
        for (int y = 0; y < 10; ++y)
            for (int x = 10; x < 20; ++x)
                picture.setPixel(x, y, qRgb(255, 255, 255));
        TFaceComposer composer;
        QVERIFY(composer.SetFace(picture, Layout(), 2));
        const QImage& shown = composer.Picture();
        QCOMPARE(shown.size(), QSize(40, 20));
        QCOMPARE(composer.Size(), QSize(20, 10));
        // Smooth: the edge between black and white gets greys between.
        bool grey = false;
        for (int x = 17; x < 23; ++x)
            grey = grey || (qGray(shown.pixel(x, 10)) > 0 && qGray(shown.pixel(x, 10)) < 255);
        QVERIFY(grey);
        // The next tick keeps the scaled picture.
        const qint64 key = shown.cacheKey();
        QVERIFY(!composer.SetFace(picture, Layout(), 2));
        QCOMPARE(composer.Picture().cacheKey(), key);
        // Another screen scales it again.
        QVERIFY(composer.SetFace(picture, Layout(), 1));
        QCOMPARE(composer.Picture().size(), picture.size());
    }

    // At 3:00:30 each hand lies along an axis, where the drawing is known pixel for pixel.
    void handsAtTwiceTheSizeMatchAReferenceDrawing() {
        TFaceLayout layout = Layout();
        layout.ShowDate = false;
        TFaceComposer composer;
        composer.SetFace(BuiltInFace(), layout, 2);
        const QImage shown = composer.Composed(At(3, 0, 30), true);
        QCOMPARE(shown.devicePixelRatio(), 2.0);

        QImage reference = DevicePicture(BuiltInFace(), 2).convertToFormat(QImage::Format_RGB32);
        TCanvas canvas(reference);
        const int cx = 2 * (6 + 44);
        const int cy = 2 * (6 + 44);
        const int radius = 2 * 44;
        canvas.Pen.Style = psClear;
        canvas.Brush.Color = HourColor;
        const std::array<QPoint, 3> hour{QPoint(cx - 12, cy - 6), QPoint(cx - 12, cy + 6),
                                         QPoint(cx + radius - 2 * (44 / 3), cy)};
        canvas.Polygon(hour);
        canvas.Brush.Color = MinuteColor;
        const std::array<QPoint, 3> minute{QPoint(cx - 6, cy + 16), QPoint(cx + 6, cy + 16),
                                           QPoint(cx, cy - radius + 8)};
        canvas.Polygon(minute);
        // The second hand keeps the weight of a logical pixel: two device pixels wide.
        canvas.Brush.Color = SecondColor;
        canvas.FillRect(QRect(cx - 1, cy - 20, 2, radius + 20));

        QImage plain = shown;
        plain.setDevicePixelRatio(1);
        QCOMPARE(plain, reference);
        QVERIFY(DifferingPixels(plain, DownAndUp(plain), QRect(12, 12, 176, 176)) > 100);
    }

    void timeBoundsHoldEveryDevicePixelDrawn_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("style");
        QTest::newRow("1x-analog") << 1.0 << int(csAnalog);
        QTest::newRow("1.5x-analog") << 1.5 << int(csAnalog);
        QTest::newRow("2x-analog") << 2.0 << int(csAnalog);
        QTest::newRow("1.5x-digital") << 1.5 << int(csDigital);
        QTest::newRow("2x-digital") << 2.0 << int(csDigital);
    }
    void timeBoundsHoldEveryDevicePixelDrawn() {
        QFETCH(double, ratio);
        QFETCH(int, style);
        TFaceComposer composer;
        composer.SetFace(BuiltInFace(), Layout(static_cast<std::uint8_t>(style)), ratio);
        const QImage bare = composer.Composed(0, false);
        for (int second = 0; second < 60; ++second) {
            const TDateTime time = At(10, 8, second);
            QImage view = bare.copy();
            view.setDevicePixelRatio(1);
            const QRect drawn = composer.DrawTime(view, time, true);
            const QRect bounds = composer.TimeBounds(time, true);
            QVERIFY(bounds.contains(drawn));
            QImage plain = bare.copy();
            plain.setDevicePixelRatio(1);
            for (int y = 0; y < view.height(); ++y)
                for (int x = 0; x < view.width(); ++x)
                    if (view.pixel(x, y) != plain.pixel(x, y) && !drawn.contains(x, y))
                        QFAIL(qPrintable(QStringLiteral("pixel %1,%2 outside").arg(x).arg(y)));
        }
    }
};

QTEST_MAIN(TestDevicePixels)
#include "tst_devicepixels.moc"
