// Tests of the face renderer: hands, read-outs and the date, pixel by pixel.
// SPDX-License-Identifier: MIT
#include "face/ClockFace.h"
#include "platform/DateTime.h"

#include <QTest>

#include <array>
#include <cmath>

namespace {

// Opaque, as QImage::pixel() reports the pixels of an RGB32 image, and unlike the five element
// colours below, so a pixel that was drawn on can be told from bare ground.
constexpr QRgb Ground = 0xFF000040;
constexpr TColor HourColor = RGB(255, 0, 0);
constexpr TColor MinuteColor = RGB(0, 255, 0);
constexpr TColor SecondColor = RGB(255, 255, 0);
constexpr TColor DigitColor = RGB(255, 0, 255);
constexpr TColor DateColor = RGB(192, 192, 192);

// A TColor keeps red in its lowest byte while a QRgb keeps blue there, so the two can't be
// compared directly. HourColor, with red 255, becomes 0xFFFF0000; the alpha byte that qRgb sets is
// needed for exact matches in PixelsOf.
QRgb Rgb(TColor color) {
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Gives the hands, the read-out and the date a colour of their own, so a test can find one part in
// a finished picture by colour alone. What isn't set here stays as in the default elements.
TScreenElements TestElements() {
    TScreenElements elements = DefaultElements();
    elements[eiHourHand].Color = HourColor;
    elements[eiMinuteHand].Color = MinuteColor;
    elements[eiSecondHand].Color = SecondColor;
    elements[eiDigitDisplay].Color = DigitColor;
    elements[eiDateText].Color = DateColor;
    return elements;
}

// The lambda copies its three arguments, so the fixed time outlives this call and holds until the
// next SetTime or cleanup(). Call it before Draw or Render, since they take the time from Time().
void SetTime(int hour, int minute, int second) {
    SetClockSource([=] { return EncodeDate(2026, 12, 22) + EncodeTime(hour, minute, second); });
}

// The default face is centred on (50, 50) with radius 44: 6 + 88 / 2 = 50. The hard-coded centres
// in the tests below rely on this and on a 100 by 100 picture.
struct TScene {
    QRect Face{6, 6, 88, 88};
    QRect Date{3, 84, 50, 12};
    std::uint8_t Style = csAnalog;
    bool ShowDate = false;
    bool BlinkOn = true;
    TFont TimeFont = DefaultTimeFont();
    TFont DateFont = DefaultDateFont();
    QString DateText = QStringLiteral("12/22/26");
};

// Draws the scene at the current clock time into a target that may already hold an earlier
// picture, and returns the rectangle reported as changed. Tests that keep one target over several
// calls exercise the incremental path.
QRect Draw(const QImage& source, TFaceDrawing& target, const TScene& scene) {
    return target.Draw(source,
                       {TestElements(), scene.ShowDate, scene.Style, scene.Face, scene.Date,
                        scene.TimeFont, scene.DateFont, scene.DateText},
                       1, Time(), scene.BlinkOn);
}

QImage Plain(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Ground);
    return image;
}

// Uses a new TFaceDrawing for each call, so the result can't depend on what was drawn before. That
// makes it the reference for a full redraw.
QImage Render(const QImage& picture, const TScene& scene) {
    TFaceDrawing target;
    Draw(picture, target, scene);
    return target.Picture();
}

// The pixels a hand covers by the rule "a pixel belongs to a polygon when its top-left point
// lies inside", worked out with edge functions; points within a hair of an edge are undecided.
enum TCoverage { cvOut, cvIn, cvEdge };

// Takes the side of the point against the three edges; three equal signs mean inside, whichever
// way round the corners run. For corners (0,0), (4,0), (0,4), the point (1,1) gives 4, 8 and 4, so
// cvIn, while (5,1) gives 4, -8 and 20, so cvOut.
TCoverage Covers(const std::array<QPoint, 3>& corners, double x, double y) {
    int positive = 0;
    int negative = 0;
    for (int i = 0; i < 3; ++i) {
        const QPointF a = corners[i];
        const QPointF b = corners[(i + 1) % 3];
        const double cross = (b.x() - a.x()) * (y - a.y()) - (b.y() - a.y()) * (x - a.x());
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        // The cross product divided by the edge length is the distance to the endless line through
        // the edge. A point on that line beyond the triangle is therefore undecided too, such as
        // (6,0) in the example above.
        if (std::abs(cross) / length < 1e-6)
            return cvEdge;
        (cross > 0 ? positive : negative)++;
    }
    return (positive == 3 || negative == 3) ? cvIn : cvOut;
}

// Before rotation the hand points straight up, with y growing downwards: two corners lie below the
// centre at the tail and one above it at the tip. The centre is added after the rotation, so the
// hand turns about the origin.
std::array<QPoint, 3> HandCorners(int units, int halfWidth, int tail, int length, QPoint centre) {
    const auto u = static_cast<std::uint16_t>(units);
    return {RotatePoint(u, -halfWidth, tail) + centre, RotatePoint(u, halfWidth, tail) + centre,
            RotatePoint(u, 0, -length) + centre};
}

// The expected analog face: hour hand, then minute hand, then the second hand at a quarter
// second (0, 15, 30, 45), whose line runs along a pixel row or column.
struct TExpected {
    QImage Image;
    // A mask of the same size as Image; 1 marks a pixel so close to an edge line that rounding
    // would decide it, and CompareDecided skips it.
    QImage Undecided;
};

// Works out the face without the renderer's drawing code, as an independent check on it. The
// second must be 0, 15, 30 or 45. The radius comes from the width alone: a face of 120 by 60 has
// radius 60, not 30.
TExpected ExpectedAnalog(const QImage& ground, const QRect& face, int hour, int minute,
                         int second) {
    TExpected expected{ground.copy(), QImage(ground.size(), QImage::Format_Mono)};
    // A QImage made from a size and a format starts with undefined contents, so the mask has to be
    // cleared before marks are set.
    expected.Undecided.fill(0);
    const QPoint centre(face.left() + face.width() / 2, face.top() + face.height() / 2);
    const int radius = face.width() / 2;
    const auto fill = [&](const std::array<QPoint, 3>& corners, TColor color) {
        for (int y = 0; y < ground.height(); ++y)
            for (int x = 0; x < ground.width(); ++x)
                switch (Covers(corners, x, y)) {
                case cvIn:
                    expected.Image.setPixel(x, y, Rgb(color));
                    break;
                // Marks add up over both hands and are not taken back, so a pixel on the hour
                // hand's edge stays undecided even when the minute hand or the second hand covers
                // it later.
                case cvEdge:
                    expected.Undecided.setPixel(x, y, 1);
                    break;
                case cvOut:
                    break;
                }
    };
    // The whole-number division moves the hour hand one minute mark per twelve minutes: 3:11 gives
    // 0 + 15 = 15 and 3:12 gives 1 + 15 = 16. 15:00 gives 75, a full turn past 15. With radius 44
    // the length is 44 - 14 = 30.
    fill(HandCorners(minute / 12 + hour * 5, 3, 6, radius - radius / 3, centre), HourColor);
    fill(HandCorners(minute, 3, 8, radius - 4, centre), MinuteColor);

    const QPoint tail = RotatePoint(static_cast<std::uint16_t>(second), 0, 10) + centre;
    const QPoint tip = RotatePoint(static_cast<std::uint16_t>(second), 0, -radius) + centre;
    // One pixel towards the tip, as the sign of the difference on each axis. At second 15 on the
    // default face the tail is (40, 50), the tip (94, 50) and the step (1, 0). For a slanted hand
    // the steps could miss the tip and the loop below would not end.
    const QPoint step((tip.x() > tail.x()) - (tip.x() < tail.x()),
                      (tip.y() > tail.y()) - (tip.y() < tail.y()));
    // Stops before the tip, because the drawn line leaves out its end point. It runs after both
    // fills, as the second hand lies on top of the other hands.
    for (QPoint p = tail; p != tip; p += step)
        expected.Image.setPixel(p, Rgb(SecondColor));
    return expected;
}

// Returns how many pixels were compared, or -1 at the first difference, which it also logs.
// Callers must check the count as well: a mask that hides nearly everything would otherwise pass
// unnoticed.
int CompareDecided(const QImage& actual, const TExpected& expected) {
    int compared = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            if (expected.Undecided.pixelIndex(x, y))
                continue;
            if (actual.pixel(x, y) != expected.Image.pixel(x, y)) {
                qWarning("pixel %d,%d is %08x, expected %08x", x, y, actual.pixel(x, y),
                         expected.Image.pixel(x, y));
                return -1;
            }
            ++compared;
        }
    return compared;
}

// Lists the points row by row from the top, left to right. The fixed order lets two lists be
// compared directly, as hourHandStepsEveryTwelveMinutes does.
QList<QPoint> PixelsOf(const QImage& image, QRgb color) {
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                points.append(QPoint(x, y));
    return points;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table of rows for the
// test of the same name, which then runs once per row.
class TestClockFace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and each data row, also after a failed one, so a fixed clock
    // or a changed time format doesn't leak into the next test.
    void cleanup() {
        SetClockSource({});
        SetLongTimeFormat(QStringLiteral("%H:%M:%S"));
    }

    // The seconds are all quarters, as ExpectedAnalog requires. The rows on either side of 3:12
    // pin the moment the hour hand moves on, and the odd face checks the rounding: 61 / 2 gives
    // radius 30 and centre (35, 37).
    void analogHandsFollowTheRules_data() {
        QTest::addColumn<QRect>("face");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::newRow("three-oclock") << QRect(6, 6, 88, 88) << 3 << 0 << 0;
        QTest::newRow("three-eleven-hour-hand-unmoved") << QRect(6, 6, 88, 88) << 3 << 11 << 15;
        QTest::newRow("three-twelve-hour-hand-one-step") << QRect(6, 6, 88, 88) << 3 << 12 << 30;
        QTest::newRow("fifteen-hundred") << QRect(6, 6, 88, 88) << 15 << 0 << 45;
        QTest::newRow("half-past-nine") << QRect(6, 6, 88, 88) << 9 << 30 << 0;
        QTest::newRow("wide-face-radius-from-width") << QRect(10, 20, 120, 60) << 10 << 50 << 15;
        QTest::newRow("odd-face") << QRect(5, 7, 61, 61) << 7 << 23 << 30;
    }
    void analogHandsFollowTheRules() {
        QFETCH(QRect, face);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        SetTime(hour, minute, second);
        const QImage ground = Plain(140, 100);
        TScene scene;
        scene.Face = face;
        const QImage actual = Render(ground, scene);
        const int compared =
            CompareDecided(actual, ExpectedAnalog(ground, face, hour, minute, second));
        // At least nine tenths of the 14000 pixels must have been compared and found equal, so
        // more than 12600. This also catches the -1 that stands for a difference.
        QVERIFY(compared > ground.width() * ground.height() * 9 / 10);
    }

    void handLengthsOfAnEightyEightPixelFace() {
        // R = 44: hour tip 30, minute tip 40, second hand 44 with a 10-pixel tail.
        SetTime(3, 0, 0);
        const QImage image = Render(Plain(100, 100), TScene());
        const QPoint centre(50, 50);
        // The line starts on its tail pixel, so 10 below the centre is painted and 11 below is
        // bare ground.
        QCOMPARE(image.pixel(centre + QPoint(0, 10)), Rgb(SecondColor));
        QCOMPARE(image.pixel(centre + QPoint(0, 11)), Ground);
        QCOMPARE(image.pixel(centre + QPoint(0, -43)), Rgb(SecondColor));
        QCOMPARE(image.pixel(centre + QPoint(0, -44)), Ground); // a line leaves out its end
        const QList<QPoint> hour = PixelsOf(image, Rgb(HourColor));
        const auto right = std::max_element(hour.begin(), hour.end(),
                                            [](QPoint a, QPoint b) { return a.x() < b.x(); });
        // At 3:00 the hour hand points right and its tip lies at x = 80. The hand narrows to a
        // point there and the last pixels may not be covered, so its rightmost pixel may lie
        // anywhere from 72 to 79.
        QVERIFY(right->x() < centre.x() + 30);
        QVERIFY(right->x() >= centre.x() + 30 - 8);

        // At second 0 the second hand lies over the minute hand, which points up too. Moving it to
        // 15 leaves the minute hand's tip in view.
        SetTime(3, 0, 15);
        const QImage minuteUp = Render(Plain(100, 100), TScene());
        const QList<QPoint> minute = PixelsOf(minuteUp, Rgb(MinuteColor));
        const auto top = std::min_element(minute.begin(), minute.end(),
                                          [](QPoint a, QPoint b) { return a.y() < b.y(); });
        QVERIFY(top->y() >= centre.y() - 40);
        QVERIFY(top->y() <= centre.y() - 40 + 8);
        QVERIFY(PixelsOf(minuteUp, Rgb(SecondColor)).contains(centre + QPoint(43, 0)));
        QVERIFY(!PixelsOf(minuteUp, Rgb(SecondColor)).contains(centre + QPoint(44, 0)));
    }

    void hourHandStepsEveryTwelveMinutes() {
        // The outer part of the hour hand, where the minute hand never lies at these times.
        const auto hourTip = [](int hour, int minute) {
            // At second 30 the second hand points straight down, away from the hour hand near 3,
            // and its 10-pixel tail ends well inside the 20-pixel limit below.
            SetTime(hour, minute, 30);
            QList<QPoint> tip;
            for (const QPoint& p : PixelsOf(Render(Plain(100, 100), TScene()), Rgb(HourColor)))
                if (std::hypot(p.x() - 50, p.y() - 50) > 20)
                    tip.append(p);
            return tip;
        };
        QVERIFY(!hourTip(3, 0).isEmpty());
        QCOMPARE(hourTip(3, 11), hourTip(3, 0));
        QVERIFY(hourTip(3, 12) != hourTip(3, 11));
        // The hour marks are 75 and 15, a full turn apart, so the whole pictures must be equal.
        SetTime(15, 0, 0);
        const QImage afternoon = Render(Plain(100, 100), TScene());
        SetTime(3, 0, 0);
        QCOMPARE(afternoon, Render(Plain(100, 100), TScene()));
    }

    // The cut row keeps the first eleven characters: eight for 15:04:05, then the space, the o and
    // the apostrophe. The VCR rows expect a fixed text that follows neither the time nor the
    // format, and an empty one while the blink is off.
    void readouts_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("blinkOn");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("digital") << 1 << true << "%H:%M:%S"
                                 << "15:04:05";
        QTest::newRow("digital-ignores-blink") << 1 << false << "%H:%M:%S"
                                               << "15:04:05";
        QTest::newRow("digital-cut-to-eleven") << 1 << true << "%H:%M:%S o'clock"
                                               << "15:04:05 o'";
        QTest::newRow("vcr-on") << 2 << true << "%H:%M:%S"
                                << "12:00:00 AM";
        QTest::newRow("vcr-off") << 2 << false << "%H:%M:%S"
                                 << "";
        QTest::newRow("style-three-nothing") << 3 << true << "%H:%M:%S"
                                             << "";
        QTest::newRow("style-255-nothing") << 255 << true << "%H:%M:%S"
                                           << "";
    }
    void readouts() {
        QFETCH(int, style);
        QFETCH(bool, blinkOn);
        QFETCH(QString, format);
        QFETCH(QString, text);
        SetLongTimeFormat(format);
        // The time is passed in directly, so this test needs no fixed clock; the format is global
        // and is put back by cleanup().
        QCOMPARE(ReadoutText(static_cast<std::uint8_t>(style), blinkOn, EncodeTime(15, 4, 5)),
                 text);
    }

    void readoutIsDrawnCentredInTheDigitColour() {
        SetTime(15, 4, 5);
        TScene scene;
        scene.Style = csDigital;
        const QImage image = Render(Plain(100, 100), scene);
        const QList<QPoint> digits = PixelsOf(image, Rgb(DigitColor));
        QVERIFY(!digits.isEmpty());
        // Starts out null, and uniting a null rectangle with another gives the other, so the first
        // pixel sets the bounds without a special case.
        QRect bounds;
        for (const QPoint& p : digits)
            bounds |= QRect(p, QSize(1, 1));
        // The painted part of the text needn't sit exactly in the middle of its text box, hence a
        // few pixels of leeway.
        QVERIFY(std::abs(bounds.center().x() - 50) <= 3);
        QVERIFY(std::abs(bounds.center().y() - 50) <= 4);
        QVERIFY(PixelsOf(image, Rgb(HourColor)).isEmpty());

        scene.Style = csVCR;
        scene.BlinkOn = false;
        // With the blink off the VCR read-out is empty, so the picture must come out as bare
        // ground.
        QCOMPARE(Render(Plain(100, 100), scene), Plain(100, 100));
        scene.BlinkOn = true;
        QVERIFY(!PixelsOf(Render(Plain(100, 100), scene), Rgb(DigitColor)).isEmpty());
    }

    void dateIsDrawnFirstAndOnlyWhenShown() {
        SetTime(3, 0, 0);
        TScene scene;
        // Style 3 has neither hands nor a read-out, so any change to the ground must come from the
        // date.
        scene.Style = 3;
        scene.ShowDate = false;
        QCOMPARE(Render(Plain(100, 100), scene), Plain(100, 100));

        scene.ShowDate = true;
        const QImage dated = Render(Plain(100, 100), scene);
        const QList<QPoint> date = PixelsOf(dated, Rgb(DateColor));
        QVERIFY(!date.isEmpty());
        for (const QPoint& p : date)
            QVERIFY(scene.Date.adjusted(-4, -4, 4, 4).contains(p));

        // Under the hands: the date lies across the hour hand's path and is covered by it.
        scene.Style = csAnalog;
        // At 3:00 the hour hand runs along y = 50 from x = 44 to 80, right through this rectangle.
        // The pixel (60, 50) lies within the hand and must show its colour, while date pixels left
        // elsewhere prove that the date was drawn at all.
        scene.Date = QRect(50, 44, 40, 12);
        scene.DateText = QStringLiteral("88888888");
        const QImage covered = Render(Plain(100, 100), scene);
        QCOMPARE(covered.pixel(60, 50), Rgb(HourColor));
        QVERIFY(!PixelsOf(covered, Rgb(DateColor)).isEmpty());
    }

    // One drawing is carried through all the steps and compared after each with a drawing made
    // from nothing, so traces of old hands, text or dates show up as differences.
    void incrementalTicksMatchAFullRedraw() {
        // Red holds x and green holds y, so no two pixels share a colour and background restored
        // from the wrong place is noticed.
        QImage source = Plain(160, 120);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                source.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
        TFaceDrawing persistent;

        TScene scene;
        scene.Face = QRect(20, 10, 110, 100);
        scene.ShowDate = true;
        scene.Date = QRect(30, 90, 60, 14);
        TFont italic = DefaultTimeFont();
        italic.Style = fsItalic | fsBold;
        italic.Height = -22;

        struct TStep {
            int Hour, Minute, Second;
            std::uint8_t Style;
            bool Blink;
            const char* Date;
        };
        // The order matters, as each step is drawn over the one before: a plain tick, a jump of
        // the hour hand, midnight with a new date, then changes of style, font and blink, and at
        // last back to the hands.
        const std::array<TStep, 10> steps = {{{3, 0, 0, csAnalog, true, "12/22/26"},
                                              {3, 0, 1, csAnalog, false, "12/22/26"},
                                              {3, 12, 59, csAnalog, true, "12/22/26"},
                                              {23, 59, 59, csAnalog, false, "12/22/26"},
                                              {0, 0, 0, csAnalog, true, "12/23/26"},
                                              {0, 0, 1, csDigital, false, "12/23/26"},
                                              {0, 0, 2, csDigital, true, "12/23/26"},
                                              {0, 0, 3, csVCR, true, "12/23/26"},
                                              {0, 0, 4, csVCR, false, "12/23/26"},
                                              {7, 42, 18, csAnalog, true, "12/23/26"}}};
        QImage shown;
        for (const TStep& step : steps) {
            SetTime(step.Hour, step.Minute, step.Second);
            scene.Style = step.Style;
            scene.BlinkOn = step.Blink;
            scene.DateText = QString::fromLatin1(step.Date);
            scene.TimeFont = step.Style == csDigital ? italic : DefaultTimeFont();
            // Must be the persistent drawing's rectangle; shown is patched from it alone, so a
            // rectangle that is too small leaves stale pixels there and the comparison below
            // fails.
            const QRect changed = Draw(source, persistent, scene);

            TFaceDrawing fresh;
            Draw(source, fresh, scene);
            QCOMPARE(persistent.Picture(), fresh.Picture());

            // A window that repaints only the changed part shows the new picture.
            if (shown.isNull())
                shown = persistent.Picture().copy();
            // QRect's bottom() and right() are the last row and column inside, hence <=. An empty
            // rectangle makes the loops do nothing.
            for (int y = changed.top(); y <= changed.bottom(); ++y)
                for (int x = changed.left(); x <= changed.right(); ++x)
                    shown.setPixel(x, y, persistent.Picture().pixel(x, y));
            QCOMPARE(shown, fresh.Picture());
        }

        // A new face picture is taken up at once.
        source = Plain(160, 120);
        // The size, scene and time stay the same, so the picture is the sole difference. The pixel
        // (0, 0) checked below lies outside the face and the date, which shows that the background
        // is replaced there too.
        source.fill(qRgb(10, 200, 10));
        Draw(source, persistent, scene);
        TFaceDrawing fresh;
        Draw(source, fresh, scene);
        QCOMPARE(persistent.Picture(), fresh.Picture());
        QCOMPARE(persistent.Picture().pixel(0, 0), qRgb(10, 200, 10));
    }

    // A window's buffer is kept premultiplied; composed into it, the face has the same bits, and
    // the time stays within the bounds told beforehand.
    void composedIntoAPremultipliedBufferMatchesAFullRedraw() {
        QImage picture = Plain(160, 120);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x, 255 - y, (x * y) & 0xFF));
        TFont italic = DefaultTimeFont();
        italic.Style = fsItalic | fsBold;
        italic.Height = -22;

        // Taller than the picture by 20 rows, so the view can start partway down, like a face
        // placed inside a larger window.
        QImage buffer(160, 140, QImage::Format_ARGB32_Premultiplied);
        buffer.fill(Qt::black);
        // Shares the buffer's memory without owning it, so buffer must outlive view. For opaque
        // pixels, premultiplied ARGB32 and RGB32 have the same bits, which allows the second
        // format over the same rows. The row length has to be the buffer's own.
        QImage view(buffer.scanLine(20), 160, 120, buffer.bytesPerLine(), QImage::Format_RGB32);
        TFaceComposer composer;
        for (const std::uint8_t style : {csAnalog, csDigital, csVCR}) {
            TScene scene;
            scene.Face = QRect(20, 10, 110, 100);
            scene.ShowDate = true;
            scene.Date = QRect(30, 90, 60, 14);
            scene.Style = style;
            scene.TimeFont = style == csDigital ? italic : DefaultTimeFont();
            // Set once per style; the ticks below then need just Restore and DrawTime.
            composer.SetFace(picture, {TestElements(), true, style, scene.Face, scene.Date,
                                       scene.TimeFont, scene.DateFont, scene.DateText});
            for (const int second : {7, 8, 52}) {
                SetTime(10, 8, second);
                // Has to come before DrawTime: it puts back the face without the time, and without
                // it the hands or digits of the previous second would remain.
                composer.Restore(view, view.rect());
                const QRect drawn = composer.DrawTime(view, Now(), true);
                // Now() still gives the time fixed above, so the bounds are asked for the same
                // moment that was drawn.
                QVERIFY(composer.TimeBounds(Now(), true).contains(drawn));
                QCOMPARE(view, Render(picture, scene));
            }
        }
    }

    void tickTouchesLittleOfALargePicture() {
        const QImage source = Plain(1920, 1080);
        TFaceDrawing target;
        TScene scene;
        SetTime(3, 0, 0);
        // The first drawing has to take in the whole picture, so its rectangle is ignored; the
        // limit applies to the tick one second later.
        Draw(source, target, scene);
        SetTime(3, 0, 1);
        const QRect changed = Draw(source, target, scene);
        // The default face is 88 pixels wide, so 100 leaves a small margin around it, far below
        // the 1920 by 1080 of a full redraw.
        QVERIFY(changed.width() <= 100 && changed.height() <= 100);
    }
};

QTEST_MAIN(TestClockFace)
#include "tst_clockface.moc"
