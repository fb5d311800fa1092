// Tests of the balloon control: its shape and stem, what it leaves unpainted, text measuring and
// placement, repaints, grey text and the accelerator that moves the focus.
// SPDX-License-Identifier: MIT
#include "messages/Balloon.h"
#include "support/PaintCounter.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// Must differ from the outline, the fill and the text colour, because the helpers and shape tests
// recognise an untouched pixel by this value alone.
constexpr QRgb Unpainted = qRgb(255, 0, 255);
constexpr QRgb Outline = qRgb(0, 0, 0);
constexpr TColor Fill = clYellow;
constexpr TColor TextColor = clBlue;

QRgb Rgb(TColor color) {
    // QColor::rgb() has an alpha of 255, as have pixels read from an RGB32 image, so the two can
    // be compared as whole numbers.
    return ColorToQColor(color).rgb();
}

// The balloon painted at (0, 0) on an image a few pixels larger, pre-filled with Unpainted.
QImage Render(TBalloon& balloon) {
    QImage image(balloon.size() + QSize(4, 4), QImage::Format_RGB32);
    image.fill(Unpainted);
    // The empty flag set leaves out the window background and the children. Pixels that the
    // balloon's own painting skips therefore keep the colour they were filled with.
    balloon.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The colour is written as eight hexadecimal digits with the alpha first, so an untouched pixel
// reads ffff00ff.
QString PixelText(const QImage& image, const QPoint& point) {
    return QStringLiteral("pixel %1,%2 is %3")
        .arg(point.x())
        .arg(point.y())
        .arg(image.pixel(point), 8, 16, QLatin1Char('0'));
}

// A macro, so that QVERIFY2 returns from the test itself and reports the place of the failing
// check. The image and point arguments can be evaluated twice, so pass none with side effects.
#define QCOMPARE_PIXEL(image, point, expected)                                                     \
    QVERIFY2((image).pixel(point) == (expected), qPrintable(PixelText(image, point)))

// Counts exact matches only. The blended pixels at the smoothed edges of text do not count, which
// is why the colour test uses a large bold font.
int CountPixels(const QImage& image, QRgb color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color;
    return count;
}

// The text's ink, its smoothed edges included: whatever is neither the fill, the outline nor the
// surface around the balloon.
QRect InkBounds(const QImage& image) {
    // Starts as a null rectangle, and uniting that with a pixel's rectangle gives the pixel's
    // rectangle, so the first ink found begins the box. Without any ink the result stays null.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel != Rgb(Fill) && pixel != Outline && pixel != Unpainted)
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

// A balloon in the test colours, with a caption in TextColor.
void Colour(TBalloon& balloon, const QString& caption = QString()) {
    balloon.SetBackgroundColor(Fill);
    // A default font with just the colour changed, so that text heights stay comparable with
    // LinesHeight(), which measures in a default font unless told otherwise.
    TFont font;
    font.Color = TextColor;
    balloon.SetFont(font);
    balloon.SetCaption(caption);
}

// What the canvas reports for lines lines of text, measured without any breaking of its own.
int LinesHeight(int lines, const TFont& font = TFont()) {
    // The image only gives the canvas something to measure on. With DT_CALCRECT the call writes
    // the height it needs into rect, which starts at 0, and draws nothing.
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas canvas(scratch);
    canvas.TextRendering = trDesktop;
    canvas.Font = font;
    QRect rect(0, 0, 1000, 0);
    // For three lines the text is "X\nX\nX". One letter a line stays far below the 1000 pixels of
    // width, so DT_WORDBREAK adds no line of its own.
    canvas.DrawText(QStringList(lines, QStringLiteral("X")).join(QLatin1Char('\n')), rect,
                    DT_CALCRECT | DT_WORDBREAK);
    return rect.height();
}

using TSetter = std::function<void(TBalloon&)>;

} // namespace

// These types travel through the data tables as QVariants. The macro specialises a Qt template and
// so has to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(TBalloonStemPos)
Q_DECLARE_METATYPE(TSetter)
Q_DECLARE_METATYPE(Qt::Alignment)

class TBalloonTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots in the order declared here. A slot whose name ends in _data
    // is not a test but fills the table for its partner, so the two names must change together.
    void InitialValues();
    void InitialShape();
    void Stem_data();
    void Stem();
    void PaintsOnlyTheShape_data();
    void PaintsOnlyTheShape();
    void MeasuresAtItsTextWidth_data();
    void MeasuresAtItsTextWidth();
    void TextHeightFollowsCaptionAndFont();
    void SettersRepaint_data();
    void SettersRepaint();
    void CentresTextVertically_data();
    void CentresTextVertically();
    void AlignsText_data();
    void AlignsText();
    void TextColourAndAmpersand_data();
    void TextColourAndAmpersand();
    void AcceleratorMovesFocus_data();
    void AcceleratorMovesFocus();
    void FocusControlClearedWhenDestroyed();
};

void TBalloonTest::InitialValues() {
    const TBalloon balloon;
    QCOMPARE(balloon.size(), QSize(65, 17));
    QCOMPARE(balloon.BackgroundColor(), TColor(0x00FFFFFF));
    QCOMPARE(balloon.CornerSize(), 16);
    // Stem() and PaintsOnlyTheShape() set neither the size nor the width of the stem, so their
    // coordinates rest on this 12 and the 4 below.
    QCOMPARE(balloon.StemSize(), 12);
    QCOMPARE(balloon.StemWidth(), 4);
    QCOMPARE(balloon.StemOffset(), 0);
    QCOMPARE(balloon.XOffset(), 5);
    QCOMPARE(balloon.YOffset(), 3);
    QCOMPARE(balloon.StemPos(), spLeft);
    QCOMPARE(balloon.FocusControl(), nullptr);
    QCOMPARE(balloon.Alignment(), Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(balloon.ShowAccelChar(), false);
    // Nothing has been measured yet. Once a caption is set and the balloon has painted, even an
    // empty caption counts as one line, as the first row of MeasuresAtItsTextWidth_data() expects.
    QCOMPARE(balloon.TextHeight(), 0);
    // With automatic filling on, Qt would paint the whole rectangle before the balloon does, and
    // the surroundings could no longer show beside the stem and the round corners.
    QVERIFY(!balloon.autoFillBackground());
}

void TBalloonTest::InitialShape() {
    TBalloon balloon;
    const QImage image = Render(balloon);
    const QRgb white = qRgb(255, 255, 255);
    // The row of the stem's axis: the initial height is 17, and 17 / 2 is 8 in integers.
    const int middle = 8;

    QCOMPARE_PIXEL(image, QPoint(0, middle), Outline);  // the tip
    QCOMPARE_PIXEL(image, QPoint(64, middle), Outline); // the body's right outline
    // Column 38 is the middle of the body, which spans columns 12 to 64, so this point and the
    // next lie on its straight edges, clear of the corners.
    QCOMPARE_PIXEL(image, QPoint(38, 0), Outline);
    QCOMPARE_PIXEL(image, QPoint(38, 16), Outline);
    // Past the tip's two outline pixels, stem and body are one white shape along the middle row:
    // the body's outline across the base is gone.
    for (int x = 2; x < 64; ++x)
        QCOMPARE_PIXEL(image, QPoint(x, middle), white);
    for (int y = 0; y < image.height(); ++y)
        QCOMPARE_PIXEL(image, QPoint(65, y), Unpainted);
    // Away from the stem nothing lies left of the body.
    for (int y = 0; y < 17; ++y) {
        // Rows 4 to 12 can hold the stem, which reaches 4 pixels to either side of row 8, so they
        // are left out.
        if (y >= middle - 4 && y <= middle + 4)
            continue;
        for (int x = 0; x < 12; ++x)
            QCOMPARE_PIXEL(image, QPoint(x, y), Unpainted);
    }
}

void TBalloonTest::Stem_data() {
    // An 80 x 50 balloon: middle 40, 25; stem 12 long, 4 to either side of its axis.
    QTest::addColumn<TBalloonStemPos>("stemPos");
    QTest::addColumn<int>("stemOffset");
    QTest::addColumn<QPoint>("tip");
    QTest::addColumn<QPoint>("base1");
    QTest::addColumn<QPoint>("base2");

    // The base stands 12 pixels from the edge and runs from 25 - 4 = 21 to 25 + 4 = 29.
    QTest::newRow("left") << spLeft << 0 << QPoint(0, 25) << QPoint(12, 21) << QPoint(12, 29);
    QTest::newRow("top") << spTop << 0 << QPoint(40, 0) << QPoint(36, 12) << QPoint(44, 12);
    // The base lies on the body's last column, 80 - 1 - 12 = 67, and not on 68. By the same rule
    // the bottom stem starts from row 50 - 1 - 12 = 37.
    QTest::newRow("right") << spRight << 0 << QPoint(80, 25) << QPoint(67, 21) << QPoint(67, 29);
    QTest::newRow("bottom") << spBottom << 0 << QPoint(40, 50) << QPoint(36, 37) << QPoint(44, 37);
    QTest::newRow("left-offset-moves-down")
        << spLeft << 5 << QPoint(0, 30) << QPoint(12, 26) << QPoint(12, 34);
    QTest::newRow("top-offset-moves-right")
        << spTop << 5 << QPoint(45, 0) << QPoint(41, 12) << QPoint(49, 12);
    QTest::newRow("right-offset-moves-down")
        << spRight << 5 << QPoint(80, 30) << QPoint(67, 26) << QPoint(67, 34);
    QTest::newRow("bottom-offset-moves-right")
        << spBottom << 5 << QPoint(45, 50) << QPoint(41, 37) << QPoint(49, 37);
    // The whole stem moves, not just its tip: the axis goes to 25 - 7 = 18 and the base to 14 and
    // 22.
    QTest::newRow("left-negative-offset-moves-up")
        << spLeft << -7 << QPoint(0, 18) << QPoint(12, 14) << QPoint(12, 22);
    QTest::newRow("bottom-negative-offset-moves-left")
        << spBottom << -7 << QPoint(33, 50) << QPoint(29, 37) << QPoint(37, 37);
}

void TBalloonTest::Stem() {
    QFETCH(TBalloonStemPos, stemPos);
    QFETCH(int, stemOffset);
    QFETCH(QPoint, tip);
    QFETCH(QPoint, base1);
    QFETCH(QPoint, base2);

    TBalloon balloon;
    Colour(balloon);
    balloon.resize(80, 50);
    balloon.SetStemPos(stemPos);
    balloon.SetStemOffset(stemOffset);
    const QImage image = Render(balloon);

    // A tip on the right or bottom edge lies just outside; its last pixel is the one inside.
    const QPoint inside(std::min(tip.x(), 79), std::min(tip.y(), 49));
    QCOMPARE_PIXEL(image, inside, Outline);
    const bool alongX = stemPos == spTop || stemPos == spBottom;
    // The neighbours are taken along the edge that the tip touches, 3 pixels to each side. For the
    // left stem at row 25 these are rows 22 and 28, which a stem that is narrow at its end leaves
    // bare.
    const QPoint aside = alongX ? QPoint(3, 0) : QPoint(0, 3);
    QCOMPARE_PIXEL(image, inside - aside, Unpainted);
    QCOMPARE_PIXEL(image, inside + aside, Unpainted);

    // The line across the base is drawn in the fill, without its end point.
    QCOMPARE_PIXEL(image, base1, Rgb(Fill));
    QCOMPARE_PIXEL(image, (base1 + base2) / 2, Rgb(Fill));
    QCOMPARE_PIXEL(image, base2, Outline);
    // The mean of the three corners lies inside the triangle whichever way the stem points. For
    // the plain left stem it is (0 + 12 + 12) / 3 = 8 across and (25 + 21 + 29) / 3 = 25 down.
    QCOMPARE_PIXEL(image, (tip + base1 + base2) / 3, Rgb(Fill));
}

void TBalloonTest::PaintsOnlyTheShape_data() {
    // An 80 x 50 balloon: the body and the box around the stem's three points.
    QTest::addColumn<TBalloonStemPos>("stemPos");
    QTest::addColumn<QRect>("body");
    QTest::addColumn<QRect>("stemBox");

    // A QRect made from two points includes both of them, so the body covers columns 12 to 79 and
    // shares column 12 with the stem's box.
    QTest::newRow("left") << spLeft << QRect(QPoint(12, 0), QPoint(79, 49))
                          << QRect(QPoint(0, 21), QPoint(12, 29));
    QTest::newRow("top") << spTop << QRect(QPoint(0, 12), QPoint(79, 49))
                         << QRect(QPoint(36, 0), QPoint(44, 12));
    QTest::newRow("right") << spRight << QRect(QPoint(0, 0), QPoint(67, 49))
                           << QRect(QPoint(67, 21), QPoint(80, 29));
    QTest::newRow("bottom") << spBottom << QRect(QPoint(0, 0), QPoint(79, 37))
                            << QRect(QPoint(36, 37), QPoint(44, 50));
}

void TBalloonTest::PaintsOnlyTheShape() {
    QFETCH(TBalloonStemPos, stemPos);
    QFETCH(QRect, body);
    QFETCH(QRect, stemBox);

    TBalloon balloon;
    Colour(balloon);
    balloon.resize(80, 50);
    balloon.SetStemPos(stemPos);
    const QImage image = Render(balloon);

    // The rounded corners leave the body's corners as they were.
    for (const QPoint& corner :
         {body.topLeft(), body.topRight(), body.bottomLeft(), body.bottomRight()})
        QCOMPARE_PIXEL(image, corner, Unpainted);
    // So is the strip beside the body, except where the stem lies.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 80; ++x) {
            const QPoint point(x, y);
            // Only points outside both rectangles must be bare in every case. The stem's box also
            // contains pixels beside its sloping sides, some painted and some not, so it is not
            // checked here.
            if (!body.contains(point) && !stemBox.contains(point))
                QCOMPARE_PIXEL(image, point, Unpainted);
        }
}

void TBalloonTest::MeasuresAtItsTextWidth_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("showAccelChar");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lines");

    QTest::newRow("empty-is-one-line") << QString() << false << 400 << 1;
    QTest::newRow("one-word") << QStringLiteral("Balloon") << false << 400 << 1;
    QTest::newRow("words-that-fit-share-a-line")
        << QStringLiteral("one two three") << false << 400 << 1;
    QTest::newRow("narrow-breaks-at-words") << QStringLiteral("one two three") << false << 40 << 3;
    QTest::newRow("line-breaks-stay") << QStringLiteral("one\ntwo") << false << 400 << 2;
    QTest::newRow("carriage-return-breaks") << QStringLiteral("one\rtwo") << false << 400 << 2;
    // With the mark switched on a lone ampersand draws no character, yet the height must still be
    // that of one line.
    QTest::newRow("bare-accelerator-mark-is-one-line") << QStringLiteral("&") << true << 400 << 1;
}

void TBalloonTest::MeasuresAtItsTextWidth() {
    QFETCH(QString, caption);
    QFETCH(bool, showAccelChar);
    QFETCH(int, width);
    QFETCH(int, lines);

    TBalloon balloon;
    balloon.resize(width, 200);
    balloon.SetShowAccelChar(showAccelChar);
    balloon.SetCaption(caption);
    Render(balloon);
    QCOMPARE(balloon.TextHeight(), LinesHeight(lines));

    // A new width is measured again when the balloon next paints.
    balloon.resize(width == 40 ? 400 : 40, 200);
    Render(balloon);
    const bool breaks = caption.contains(u' ');
    // The captions with spaces are all "one two three", which takes 1 line at width 400 and 3 at
    // width 40, so 4 - lines turns either count into the other. A caption with another number of
    // words would need a different formula.
    QCOMPARE(balloon.TextHeight(), LinesHeight(breaks ? 4 - lines : lines));
}

void TBalloonTest::TextHeightFollowsCaptionAndFont() {
    TBalloon balloon;
    balloon.SetCaption(QStringLiteral("two\nlines"));
    // The balloon is never painted in this test, so the height has to be right straight after the
    // setters.
    QCOMPARE(balloon.TextHeight(), LinesHeight(2));

    // The margins, the stem and the size change the room for the text, but the caption has no
    // space to break at, so it must stay two lines high.
    balloon.SetXOffset(40);
    balloon.SetYOffset(20);
    balloon.SetStemSize(2);
    balloon.SetStemWidth(9);
    balloon.resize(300, 100);
    QCOMPARE(balloon.TextHeight(), LinesHeight(2));

    balloon.SetCaption(QStringLiteral("now\nthree\nlines"));
    QCOMPARE(balloon.TextHeight(), LinesHeight(3));

    TFont large;
    large.Height = -30;
    balloon.SetFont(large);
    QCOMPARE(balloon.TextHeight(), LinesHeight(3, large));
    // Shows that the larger font really measures taller. The comparison above would also hold if
    // the font were ignored on both sides.
    QVERIFY(LinesHeight(3, large) > LinesHeight(3));
}

void TBalloonTest::SettersRepaint_data() {
    QTest::addColumn<TSetter>("setter");

    // Each sets the value it already has: nothing is compared.
    QTest::newRow("corner-size") << TSetter([](TBalloon& b) { b.SetCornerSize(b.CornerSize()); });
    QTest::newRow("background-color")
        << TSetter([](TBalloon& b) { b.SetBackgroundColor(b.BackgroundColor()); });
    QTest::newRow("x-offset") << TSetter([](TBalloon& b) { b.SetXOffset(b.XOffset()); });
    QTest::newRow("y-offset") << TSetter([](TBalloon& b) { b.SetYOffset(b.YOffset()); });
    QTest::newRow("stem-pos") << TSetter([](TBalloon& b) { b.SetStemPos(b.StemPos()); });
    QTest::newRow("stem-size") << TSetter([](TBalloon& b) { b.SetStemSize(b.StemSize()); });
    QTest::newRow("stem-width") << TSetter([](TBalloon& b) { b.SetStemWidth(b.StemWidth()); });
    QTest::newRow("stem-offset") << TSetter([](TBalloon& b) { b.SetStemOffset(b.StemOffset()); });
    QTest::newRow("alignment") << TSetter([](TBalloon& b) { b.SetAlignment(b.Alignment()); });
    QTest::newRow("show-accel-char")
        << TSetter([](TBalloon& b) { b.SetShowAccelChar(b.ShowAccelChar()); });
    QTest::newRow("font") << TSetter([](TBalloon& b) { b.SetFont(b.Font()); });
    // Unlike the rows above, this one and the next make a real change, one to the text and one to
    // the enabled state.
    QTest::newRow("caption-changed")
        << TSetter([](TBalloon& b) { b.SetCaption(b.Caption() + 'x'); });
    QTest::newRow("disabled") << TSetter([](TBalloon& b) { b.setEnabled(false); });
}

void TBalloonTest::SettersRepaint() {
    QFETCH(TSetter, setter);

    QWidget window;
    auto* balloon = new TBalloon(&window);
    const TPaintCounter counter(balloon);
    window.show();
    // Qt paints visible widgets only, so the window has to be on the screen before a repaint can
    // be expected.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(counter.Count > 0);
    // Showing the window causes paints of its own. The count is taken after the first of them, so
    // that it does not pass for the setter's repaint.
    const int before = counter.Count;
    setter(*balloon);
    // An update is delivered by the event loop after the setter has returned, so the check is
    // retried while events are processed.
    QTRY_VERIFY(counter.Count > before);
}

void TBalloonTest::CentresTextVertically_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<TBalloonStemPos>("stemPos");
    QTest::addColumn<int>("extraHeight");
    QTest::addColumn<int>("shift");

    // The extra height is over the text's own height and the margins (and the stem on top or
    // at the bottom); the shift is where the text lands against a balloon without any extra.
    const QString word = QStringLiteral("I");
    QTest::newRow("exact-fit-starts-at-top") << word << spLeft << 0 << 0;
    // The extra room is shared above and below: 10 / 2 = 5.
    QTest::newRow("taller-is-centred") << word << spLeft << 10 << 5;
    // With 6 pixels too few, plain centring would move the text up by 3. It has to stay at the top
    // margin instead, so that its beginning remains in view.
    QTest::newRow("shorter-starts-at-top") << word << spLeft << -6 << 0;
    // The first 12 pixels belong to the stem, and the 10 extra ones are shared out in the body
    // below it.
    QTest::newRow("stem-on-top-moves-text-below-it") << word << spTop << 10 << 5 + 12;
    QTest::newRow("stem-at-bottom") << word << spBottom << 10 << 5;
    // Measured where it is drawn, a line of several words is one line, not one a word.
    QTest::newRow("several-words-on-one-line-are-centred")
        << QStringLiteral("Time is up") << spLeft << 24 << 12;
}

void TBalloonTest::CentresTextVertically() {
    QFETCH(QString, caption);
    QFETCH(TBalloonStemPos, stemPos);
    QFETCH(int, extraHeight);
    QFETCH(int, shift);

    TBalloon reference;
    reference.resize(200, 17);
    Colour(reference, caption);
    // The height at which one line fits exactly, with a margin above and below: a line of 15
    // pixels and the initial offset of 3 would give 15 + 2 * 3 = 21.
    const int fit = reference.TextHeight() + 2 * reference.YOffset();
    QCOMPARE(fit, LinesHeight(1) + 2 * reference.YOffset());
    reference.resize(200, fit);
    // How far the ink lies below the top of its line depends on the font, so the expected row is
    // taken from a painted reference and not written as a number.
    const int referenceTop = InkBounds(Render(reference)).top();
    QVERIFY(referenceTop >= 0);

    TBalloon balloon;
    balloon.SetStemPos(stemPos);
    // Among the positions used here a left stem takes no height, while one on top or at the bottom
    // takes 12 pixels. These are added so that extraHeight stays the true surplus.
    const int stem = stemPos == spLeft ? 0 : balloon.StemSize();
    balloon.resize(200, fit + stem + extraHeight);
    Colour(balloon, caption);
    QCOMPARE(InkBounds(Render(balloon)).top(), referenceTop + shift);
}

void TBalloonTest::AlignsText_data() {
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<int>("shift");

    QTest::newRow("left-stays") << Qt::Alignment(Qt::AlignLeft) << 0;
    // The test widens the balloon from 60 to 80, so text held at the right edge moves by all 20
    // pixels and centred text by half of them.
    QTest::newRow("right-follows-the-right-edge") << Qt::Alignment(Qt::AlignRight) << 20;
    QTest::newRow("centre-moves-half") << Qt::Alignment(Qt::AlignHCenter) << 10;
}

void TBalloonTest::AlignsText() {
    QFETCH(Qt::Alignment, alignment);
    QFETCH(int, shift);

    TBalloon balloon;
    Colour(balloon, QStringLiteral("I"));
    balloon.SetAlignment(alignment);
    balloon.resize(60, 30);
    // Two widths are compared with each other, so the blank space the font puts beside the letter
    // drops out of the result.
    const int narrowLeft = InkBounds(Render(balloon)).left();
    balloon.resize(80, 30);
    QCOMPARE(InkBounds(Render(balloon)).left(), narrowLeft + shift);
}

void TBalloonTest::TextColourAndAmpersand_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("showAccelChar");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("fontColour");
    QTest::addColumn<bool>("grey");

    QTest::newRow("enabled-in-font-colour")
        << QStringLiteral("Ill") << false << true << true << false;
    QTest::newRow("disabled-is-grey") << QStringLiteral("Ill") << false << false << false << true;
    QTest::newRow("ampersand-shown-without-accel-char")
        << QStringLiteral("&") << false << true << true << false;
    QTest::newRow("bare-accelerator-mark-not-shown")
        << QStringLiteral("&") << true << true << false << false;
}

void TBalloonTest::TextColourAndAmpersand() {
    QFETCH(QString, caption);
    QFETCH(bool, showAccelChar);
    QFETCH(bool, enabled);
    QFETCH(bool, fontColour);
    QFETCH(bool, grey);

    const QRgb greyText = Rgb(clGrayText);
    // The pixels are told apart by colour alone, so the counts below mean something only if the
    // grey differs from the text, the fill and the outline.
    QVERIFY(greyText != Rgb(TextColor) && greyText != Rgb(Fill) && greyText != Outline);
    TBalloon balloon;
    balloon.SetShowAccelChar(showAccelChar);
    Colour(balloon, caption);
    // Strokes wide enough to hold pixels of the pure colour inside their smoothed edges.
    TFont large = balloon.Font();
    large.Height = -40;
    large.Style = fsBold;
    // Starts from the balloon's current font and so keeps the TextColor that Colour() has set. A
    // fresh TFont would lose it.
    balloon.SetFont(large);
    balloon.setEnabled(enabled);
    balloon.resize(120, 70);
    const QImage image = Render(balloon);
    QCOMPARE(CountPixels(image, Rgb(TextColor)) > 0, fontColour);
    QCOMPARE(CountPixels(image, greyText) > 0, grey);
}

void TBalloonTest::AcceleratorMovesFocus_data() {
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("showAccelChar");
    QTest::addColumn<bool>("balloonEnabled");
    QTest::addColumn<bool>("targetFocusable");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("moves");

    const QStringList name{QStringLiteral("&Name")};
    QTest::newRow("accelerator-moves-focus")
        << name << true << true << true << int(Qt::Key_N) << true;
    QTest::newRow("other-letter") << name << true << true << true << int(Qt::Key_A) << false;
    QTest::newRow("accel-char-off") << name << false << true << true << int(Qt::Key_N) << false;
    QTest::newRow("balloon-disabled") << name << true << false << true << int(Qt::Key_N) << false;
    QTest::newRow("target-cannot-take-focus")
        << name << true << true << false << int(Qt::Key_N) << false;
    QTest::newRow("doubled-ampersand-is-no-accelerator")
        << QStringList{QStringLiteral("&&Name")} << true << true << true << int(Qt::Key_N) << false;
    // The second caption is set after the focus control, so Alt+N must have stopped working and
    // Alt+O must work without setting the control again.
    const QStringList renamed{QStringLiteral("&Name"), QStringLiteral("&Other")};
    QTest::newRow("new-caption-drops-old-letter")
        << renamed << true << true << true << int(Qt::Key_N) << false;
    QTest::newRow("new-caption-brings-new-letter")
        << renamed << true << true << true << int(Qt::Key_O) << true;
}

void TBalloonTest::AcceleratorMovesFocus() {
    QFETCH(QStringList, captions);
    QFETCH(bool, showAccelChar);
    QFETCH(bool, balloonEnabled);
    QFETCH(bool, targetFocusable);
    QFETCH(int, key);
    QFETCH(bool, moves);

    QWidget window;
    auto* start = new QLineEdit(&window);
    auto* target = new QLineEdit(&window);
    target->move(0, 40);
    auto* balloon = new TBalloon(&window);
    balloon->move(0, 80);
    // The focus control comes after the first caption, later captions after it.
    balloon->SetShowAccelChar(showAccelChar);
    // takeFirst() also removes the caption from the list, so the loop below sets only the later
    // ones.
    balloon->SetCaption(captions.takeFirst());
    balloon->SetFocusControl(target);
    for (const QString& caption : captions)
        balloon->SetCaption(caption);
    balloon->setEnabled(balloonEnabled);
    // The policy changes after SetFocusControl(), so the balloon cannot rely on what held when the
    // target was set and must respect the policy when the key arrives.
    if (!targetFocusable)
        target->setFocusPolicy(Qt::NoFocus);

    window.show();
    window.activateWindow();
    // Qt reports no focus widget for a window that is not active and matches shortcuts against the
    // active one, so the test waits before it sets the focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    start->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), start);
    // The key goes to the line edit and not to the balloon, because the accelerator has to work
    // from wherever the focus is in the window.
    QTest::keyClick(start, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), moves ? target : start);
}

void TBalloonTest::FocusControlClearedWhenDestroyed() {
    QWidget window;
    auto* balloon = new TBalloon(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    balloon->SetFocusControl(first);
    balloon->SetFocusControl(second);
    // By now the balloon refers to second. A link left over from the first control would clear the
    // pointer here by mistake.
    delete first;
    QCOMPARE(balloon->FocusControl(), second);
    // The balloon does not own its focus control, so it has to notice the deletion and return null
    // rather than a dangling pointer.
    delete second;
    QCOMPARE(balloon->FocusControl(), nullptr);
}

QTEST_MAIN(TBalloonTest)
#include "tst_balloon.moc"
