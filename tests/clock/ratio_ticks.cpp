// Tests of the clock window and the Preferences preview at the screen's device pixel ratio (run at
// 1x, 1.5x and 2x through QT_SCALE_FACTOR): a minute of ticks leaves exactly the full redraw, and
// glyphs and cursors come at the nearer of their drawn sizes.
// SPDX-License-Identifier: MIT
#include "clock/Clock1.h"
#include "controls/KelSpeed.h"
#include "face/ClockFace.h"
#include "face/DevicePixels.h"
#include "face/FaceImage.h"
#include "platform/Cursors.h"
#include "platform/DateTime.h"
#include "platform/Resources.h"
#include "support/ClockFormParts.h"
#include "support/SettingsHome.h"

#include <QBackingStore>
#include <QScreen>
#include <QTest>

namespace {

// A picture with no two neighbours alike, so that anything left behind shows.
QImage Gradient(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
    return picture;
}

QImage Plain(QImage image) {
    image = image.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

void SetTime(int minute, int second) {
    SetClockSource([=] { return EncodeDate(2026, 12, 22) + EncodeTime(9, minute, second); });
}

} // namespace

class TestRatioTicks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        Home = std::make_unique<TSettingsHome>();
        SetTime(14, 0);
        Form = std::make_unique<TClockForm>();
    }
    void cleanup() {
        Form.reset();
        Home.reset();
        SetClockSource({});
    }

    void windowBufferAfterAMinuteOfTicksIsTheFullRedraw_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("style");
        QTest::newRow("built-in-analog") << QSize() << int(csAnalog);
        QTest::newRow("picture-analog") << QSize(161, 121) << int(csAnalog);
        QTest::newRow("picture-digital") << QSize(161, 121) << int(csDigital);
        // Composed at 1x on a 2x screen, where it would pass the size limit; Qt scales it.
        QTest::newRow("large-picture") << QSize(3000, 1000) << int(csAnalog);
    }
    void windowBufferAfterAMinuteOfTicksIsTheFullRedraw() {
        QFETCH(QSize, picture);
        QFETCH(int, style);
        const bool builtIn = picture.isEmpty();
        TClockSettings settings = Form->Settings();
        QImage face = Form->Picture();
        if (!builtIn) {
            face = Gradient(picture.width(), picture.height());
            settings.SetFaceRect(QRect(21, 11, 109, 99));
            settings.SetDateRect(QRect(31, 91, 61, 14));
        }
        settings.ShowDate = true;
        settings.ClockStyle = static_cast<std::uint8_t>(style);
        Form->ApplyPreferences(settings, face);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        const qreal ratio = Form->devicePixelRatioF();
        QCOMPARE(ratio, QGuiApplication::primaryScreen()->devicePixelRatio());

        for (int tick = 0; tick <= 61; ++tick) {
            SetTime(14 + tick / 60, tick % 60);
            Form->TimerUpdate();
            QCoreApplication::processEvents();
        }
        const QSize size = Form->Picture().size();
        QCOMPARE(Form->Face().Ratio(), FaceRatio(size, ratio));
        // What the window shows: the face composed afresh, scaled by Qt if composed at 1x.
        const QImage composed = Form->ShownFace();
        const QImage full =
            Plain(composed.size() == DeviceRect(QRect(QPoint(), size), ratio).size()
                      ? composed
                      : composed.scaled(DeviceRect(QRect(QPoint(), size), ratio).size()));
        const QRect faceInWindow =
            DeviceRect(QRect(QPoint(0, TitleBarHeight), Form->Picture().size()), ratio);
        // The buffer itself: a grab would paint the window afresh.
        QPaintDevice* buffer = Form->backingStore()->paintDevice();
        QCOMPARE(buffer->devType(), int(QInternal::Image));
        const QImage shown =
            Plain(*static_cast<QImage*>(buffer)).copy(QRect(faceInWindow.topLeft(), full.size()));
        QCOMPARE(shown, full);
        // The face is shown at the screen's pixels, not a 1x drawing scaled up.
        if (ratio != 1 && builtIn)
            QCOMPARE(full.size(), DevicePicture(BuiltInFace(), ratio).size());
    }

    // The Preferences preview repairs only what its last drawing covered, at the screen's ratio.
    void previewAfterAMinuteOfTicksIsTheFullRedraw() {
        const QImage source = Gradient(161, 121);
        TFaceDrawing target;
        const qreal screenRatio = QGuiApplication::primaryScreen()->devicePixelRatio();
        const TFaceLayout layout{DefaultElements(),
                                 true,
                                 csAnalog,
                                 QRect(21, 11, 109, 99),
                                 QRect(31, 91, 61, 14),
                                 DefaultTimeFont(),
                                 DefaultDateFont(),
                                 QStringLiteral("12/22/26")};
        const auto draw = [&](TFaceDrawing& into, bool blinkOn) {
            return into.Draw(source, layout, FaceRatio(source.size(), screenRatio), Time(),
                             blinkOn);
        };
        QImage shown;
        for (int tick = 0; tick <= 61; ++tick) {
            SetTime(14 + tick / 60, tick % 60);
            const QRect changed = draw(target, tick % 2);
            // What the preview copies of each drawing is only the part said to change.
            if (shown.isNull())
                shown = target.Picture().copy();
            for (int y = changed.top(); y <= changed.bottom(); ++y)
                for (int x = changed.left(); x <= changed.right(); ++x)
                    shown.setPixel(x, y, target.Picture().pixel(x, y));
        }
        TFaceDrawing fresh;
        draw(fresh, true);
        QCOMPARE(Plain(target.Picture()), Plain(fresh.Picture()));
        QCOMPARE(Plain(shown), Plain(fresh.Picture()));
        QCOMPARE(fresh.Picture().size(), DeviceRect(QRect(0, 0, 161, 121), screenRatio).size());
    }

    void glyphsAndCursorsComeAtTheNearerDrawnSize() {
        const int scale = DrawnScale(QGuiApplication::primaryScreen()->devicePixelRatio());
        const TKelSpeedButton* menuButton = Control<TKelSpeedButton>(*Form, "MenuButton");
        QCOMPARE(menuButton->Glyph().devicePixelRatio(), double(scale));
        QCOMPARE(menuButton->Glyph().deviceIndependentSize(), QSizeF(8, 8));
        // The window system takes a cursor at its own pixels: the hot spot is scaled with it and
        // stays on the finger's tip.
        const QCursor cursor = LoadCursorResource(QStringLiteral("CLOCKHANDPOINT"));
        QCOMPARE(cursor.bitmap().size(), QSize(32, 32) * scale);
        QCOMPARE(cursor.hotSpot(), QPoint(5, 1) * scale + QPoint(scale / 2, scale / 2));
        QCOMPARE(cursor.mask().toImage().pixel(cursor.hotSpot()), qRgb(0, 0, 0));
    }

private:
    std::unique_ptr<TSettingsHome> Home;
    std::unique_ptr<TClockForm> Form;
};

QTEST_MAIN(TestRatioTicks)
#include "ratio_ticks.moc"
