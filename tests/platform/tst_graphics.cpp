// Tests of colours, fonts and the canvas's drawing rules.
// SPDX-License-Identifier: MIT
#include "platform/Graphics.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSet>
#include <QTest>

namespace {

// Checks colour conversion, font sizing and canvas drawing by comparing results with exact
// numbers. The drawing tests paint through a TCanvas onto a small in-memory sheet filled with one
// known colour, then read the sheet back: Changed lists the pixels that no longer have that
// colour, and Bounds gives the rectangle around them. What the canvas reports in Touched is
// checked against those same pixels. The colour tests go through the application's palette, which
// one of them swaps and must put back.
constexpr QRgb Paper = 0xFF102030;

// RGB32 pixels read back with an alpha byte of 0xFF, which is why Paper carries one; without it no
// untouched pixel would compare equal to Paper.
QImage Sheet(int width = 20, int height = 20) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Paper);
    return image;
}

// Finds painted pixels by colour alone, row by row from the top. Drawing in the paper's own colour
// goes unnoticed, so tests must paint in something else.
QList<QPoint> Changed(const QImage& image) {
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != Paper)
                points.append(QPoint(x, y));
    return points;
}

// Grows a null rectangle by one pixel at a time; uniting with a null rectangle gives the other
// one. An empty list therefore yields a null rectangle, which no rectangle contains.
QRect Bounds(const QList<QPoint>& points) {
    QRect bounds;
    for (const QPoint& p : points)
        bounds |= QRect(p, QSize(1, 1));
    return bounds;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills a table, and the slot of the same name without the ending runs once for each row.
class TestGraphics : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void colourValues() {
        QCOMPARE(clRed, 255);
        // Red sits in the lowest byte and green in the next, so yellow is 255 + 255 * 256 = 65535.
        // QRgb has red and blue the other way round.
        QCOMPARE(clYellow, 65535);
        QCOMPARE(clSilver, 12632256);
        QCOMPARE(ColorToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
        QCOMPARE(QColorToColor(QColor(1, 2, 3)), RGB(1, 2, 3));
        QCOMPARE(ColorToQColor(clHighlight),
                 QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight));
        // The window text colour comes from the palette's Text role, not from the role called
        // WindowText.
        QCOMPARE(ColorToQColor(clWindowText),
                 QGuiApplication::palette().color(QPalette::Active, QPalette::Text));
        QCOMPARE(ColorToQColor(clBtnFace),
                 QGuiApplication::palette().color(QPalette::Active, QPalette::Button));
        QVERIFY(ColorToQColor(clInactiveCaption) != ColorToQColor(clActiveCaption));
    }

    void contrastRatio() {
        // The WCAG formula gives (1 + 0.05) / (0 + 0.05) = 21 for white and black. The order of
        // the arguments must not matter, and equal colours give 1.
        QCOMPARE(ContrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(ContrastRatio(Qt::white, Qt::black), 21.0);
        QCOMPARE(ContrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
        // The pair the clock's inactive title bar used to show.
        QVERIFY(ContrastRatio(QColor(0xEF, 0xEF, 0xEF), QColor(0xB8, 0xB8, 0xB8)) < 2.0);
    }

    // The palettes the clock meets: Qt's default, a dark desktop's, and palettes whose own
    // inactive caption text is already readable (kept) or is not (replaced).
    void inactiveCaptionIsReadable_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("ownTextKept");
        QTest::newRow("default") << QGuiApplication::palette() << false;
        QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
        // Without a group, setColor sets the role for the active, inactive and disabled groups
        // alike, so here the palette itself makes no difference between an active and an inactive
        // bar.
        dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
        dark.setColor(QPalette::HighlightedText, Qt::white);
        QTest::newRow("dark") << dark << true;
        QPalette dim = dark;
        // Only the inactive text is dimmed; the active caption keeps its white.
        dim.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(0x50, 0x50, 0x50));
        QTest::newRow("dark-with-dim-text") << dim << false;
        QPalette own = QGuiApplication::palette();
        own.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xD0, 0xD0, 0xD0));
        // 0x20 grey on 0xD0 grey has a contrast of about 10.5, so there is no reason to replace
        // this text.
        own.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(0x20, 0x20, 0x20));
        QTest::newRow("readable-own-colours") << own << true;
    }
    void inactiveCaptionIsReadable() {
        QFETCH(QPalette, palette);
        QFETCH(bool, ownTextKept);
        // The palette belongs to the whole application. It is put back before the first check,
        // because a failing check returns from the function at once and would leave the changed
        // palette to later tests.
        const QPalette before = QGuiApplication::palette();
        QGuiApplication::setPalette(palette);
        const QColor bar = ColorToQColor(clInactiveCaption);
        const QColor text = ColorToQColor(clInactiveCaptionText);
        const QColor own = palette.color(QPalette::Inactive, QPalette::HighlightedText);
        QGuiApplication::setPalette(before);
        QVERIFY2(ContrastRatio(text, bar) >= MinimumTextContrast,
                 qPrintable(text.name() + QStringLiteral(" on ") + bar.name()));
        QCOMPARE(text == own, ownTextKept);
        // Even a palette with the same highlight in both groups must give an inactive bar that can
        // be told from the active one.
        QVERIFY(bar != palette.color(QPalette::Active, QPalette::Highlight));
    }

    void fontSizeAndHeight() {
        TFont font;
        // A negative height counts pixels of the character itself. At 96 pixels to 72 points, 16 *
        // 72 / 96 = 12 points, and back again 9 * 96 / 72 = 12 pixels.
        font.Height = -16;
        QCOMPARE(font.Size(), 12);
        font.SetSize(9);
        QCOMPARE(font.Height, -12);
        font.Style = fsBold | fsItalic;
        const QFont qfont = font.ToQFont();
        QCOMPARE(qfont.pixelSize(), 12);
        QVERIFY(qfont.bold() && qfont.italic() && !qfont.underline());
        QCOMPARE(qfont.styleStrategy(), QFont::PreferDefault);
    }

    // Exact text puts only the text colour on the paper; the desktop's smooths its edges.
    void textRendering_data() {
        QTest::addColumn<int>("rendering");
        QTest::addColumn<bool>("smooth");
        QTest::newRow("exact") << int(trExact) << false;
        QTest::newRow("desktop") << int(trDesktop) << true;
    }
    void textRendering() {
        QFETCH(int, rendering);
        QFETCH(bool, smooth);
        QImage image = Sheet(120, 30);
        TCanvas canvas(image);
        canvas.TextRendering = TTextRendering(rendering);
        canvas.Font = TFont{QStringLiteral("Arial"), -16, 0, clWhite};
        // With a filled brush the text's background would add a second colour and spoil the count
        // below.
        canvas.Brush.Style = bsClear;
        canvas.TextOut(2, 2, QStringLiteral("Wavy 0123"));
        QSet<QRgb> colours;
        for (const QPoint& p : Changed(image))
            colours.insert(image.pixel(p));
        // Needed for the exact row: text that drew nothing would give zero colours, and the next
        // check would pass for it.
        QVERIFY(!colours.isEmpty());
        QCOMPARE(colours.size() > 1, smooth);
    }

    void linesLeaveOutTheirEndPixel_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("right") << QPoint(2, 5) << QPoint(10, 5);
        QTest::newRow("left") << QPoint(10, 5) << QPoint(2, 5);
        QTest::newRow("down") << QPoint(4, 1) << QPoint(4, 15);
        QTest::newRow("up") << QPoint(4, 15) << QPoint(4, 1);
        QTest::newRow("diagonal") << QPoint(1, 1) << QPoint(9, 9);
        QTest::newRow("steep") << QPoint(3, 2) << QPoint(6, 17);
        QTest::newRow("single-point") << QPoint(3, 3) << QPoint(3, 3);
    }
    void linesLeaveOutTheirEndPixel() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QImage image = Sheet();
        TCanvas canvas(image);
        canvas.Pen.Color = clWhite;
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
        const QList<QPoint> drawn = Changed(image);
        const QPoint delta = to - from;
        // A line has one pixel for each step along its longer axis. The steep row goes 3 across
        // and 15 down, so 15 pixels; the single point has none.
        QCOMPARE(drawn.size(), std::max(std::abs(delta.x()), std::abs(delta.y())));
        QCOMPARE(drawn.contains(to), false);
        QCOMPARE(drawn.contains(from), from != to);
        // The pen ends on the point left unpainted, so a following LineTo starts there and the
        // joint is painted once.
        QCOMPARE(canvas.PenPos(), to);
        // A line without pixels has null bounds, which contains() rejects, hence the second
        // condition.
        QVERIFY(canvas.Touched().contains(Bounds(drawn)) || drawn.isEmpty());
    }

    void rectanglesExcludeRightAndBottom() {
        QImage image = Sheet();
        TCanvas canvas(image);
        canvas.Pen.Color = clRed;
        canvas.Brush.Color = clWhite;
        // Right and bottom are the first column and row left out: 8 and 7 here, so the red outline
        // ends at (7, 6) and the white inside runs from (3, 4) to (6, 5).
        canvas.Rectangle(2, 3, 8, 7);
        QCOMPARE(Bounds(Changed(image)), QRect(QPoint(2, 3), QPoint(7, 6)));
        QCOMPARE(image.pixel(2, 3), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(7, 6), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(3, 4), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(6, 5), qRgb(255, 255, 255));

        QImage filled = Sheet();
        TCanvas fill(filled);
        fill.Brush.Color = clWhite;
        // A QRect made from two points includes both, so this one is 4 wide and 2 high: 8 pixels.
        // Taking its right and bottom as excluded would give 3.
        fill.FillRect(QRect(QPoint(1, 1), QPoint(4, 2)));
        QCOMPARE(Changed(filled).size(), 8);
    }

    void polygonsFillThePixelsWhosePointsLieInside() {
        QImage image = Sheet();
        TCanvas canvas(image);
        canvas.Pen.Style = psClear;
        canvas.Brush.Color = clWhite;
        const std::array<QPoint, 4> square = {QPoint(2, 2), QPoint(6, 2), QPoint(6, 6),
                                              QPoint(2, 6)};
        canvas.Polygon(square);
        QCOMPARE(Bounds(Changed(image)), QRect(2, 2, 4, 4));
        QCOMPARE(Changed(image).size(), 16);

        // A right triangle: row y holds the pixels whose points are left of the diagonal.
        QImage triangle = Sheet();
        TCanvas tri(triangle);
        tri.Pen.Style = psClear;
        tri.Brush.Color = clWhite;
        const std::array<QPoint, 3> corners = {QPoint(0, 0), QPoint(8, 8), QPoint(0, 8)};
        // Points on the diagonal itself count as outside: row 0 stays empty and row 3 holds x = 0,
        // 1 and 2.
        tri.Polygon(corners);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                QCOMPARE(triangle.pixel(x, y) != Paper, x < y);
        QCOMPARE(tri.Touched(), Bounds(Changed(triangle)));
    }

    void xorPenUndoesItself() {
        QImage image = Sheet();
        TCanvas canvas(image);
        canvas.Pen.Mode = pmXor;
        canvas.Pen.Color = clWhite;
        canvas.MoveTo(1, 1);
        canvas.LineTo(15, 9);
        // The xor flips the colour bytes and leaves the alpha byte alone: 0xFF102030 becomes
        // 0xFFEFDFCF.
        QCOMPARE(image.pixel(1, 1), Paper ^ 0x00FFFFFF);
        // The first line left the pen at its end, so it has to return to the start. The sheet
        // comes back only if both passes touch the same pixels equally often.
        canvas.MoveTo(1, 1);
        canvas.LineTo(15, 9);
        QCOMPARE(image, Sheet());
    }

    void brushCopyReplacesOneColour() {
        QImage source(4, 1, QImage::Format_RGB32);
        source.setPixel(0, 0, qRgb(255, 255, 255));
        source.setPixel(1, 0, qRgb(255, 0, 0));
        source.setPixel(2, 0, qRgb(255, 255, 255));
        source.setPixel(3, 0, qRgb(254, 255, 255));
        QImage image = Sheet(4, 1);
        TCanvas canvas(image);
        canvas.Brush.Color = clGray;
        // White pixels of the source take the brush colour. The match is exact: the last pixel,
        // one step short of white in red, is copied unchanged.
        canvas.BrushCopy(QRect(0, 0, 4, 1), source, source.rect(), clWhite);
        QCOMPARE(image.pixel(0, 0), qRgb(128, 128, 128));
        QCOMPARE(image.pixel(1, 0), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(2, 0), qRgb(128, 128, 128));
        QCOMPARE(image.pixel(3, 0), qRgb(254, 255, 255));
    }

    void textOutWithAndWithoutBackground() {
        QImage image = Sheet(80, 30);
        TCanvas canvas(image);
        canvas.Font = TFont{QStringLiteral("Arial"), -16, 0, clWhite};
        canvas.Brush.Style = bsClear;
        canvas.TextOut(2, 2, QStringLiteral("12:00"));
        const QList<QPoint> ink = Changed(image);
        QVERIFY(!ink.isEmpty());
        for (const QPoint& p : ink)
            QCOMPARE(image.pixel(p), qRgb(255, 255, 255)); // no antialiasing
        QVERIFY(canvas.Touched().contains(Bounds(ink)));

        QImage boxed = Sheet(80, 30);
        TCanvas opaque(boxed);
        opaque.Font = canvas.Font;
        opaque.Brush.Color = clBlack;
        opaque.TextOut(2, 2, QStringLiteral("12:00"));
        const QSize extent = opaque.TextExtent(QStringLiteral("12:00"));
        // The black background differs from the paper, so the whole text cell counts as changed,
        // and its size must be what TextExtent measures.
        QCOMPARE(Bounds(Changed(boxed)), QRect(QPoint(2, 2), extent));
    }

    void drawTextMeasuresAndAligns() {
        QImage image = Sheet(100, 60);
        TCanvas canvas(image);
        canvas.Font = TFont{QStringLiteral("Arial"), -12, 0, clWhite};
        const QString words = QStringLiteral("one two three four five six");
        QRect rect(0, 0, 60, 0);
        // Measuring takes the width of 60 as the limit for wrapping and writes the needed size
        // back into the rectangle, without painting anything.
        const int height = canvas.DrawText(words, rect, DT_CALCRECT | DT_WORDBREAK);
        QVERIFY(height > canvas.TextHeight(words));
        QCOMPARE(rect.height(), height);
        QVERIFY(rect.width() <= 60);
        QVERIFY(Changed(image).isEmpty());

        QRect single(0, 0, 0, 0);
        canvas.DrawText(QStringLiteral("a&b"), single, DT_CALCRECT | DT_SINGLELINE);
        QRect plain(0, 0, 0, 0);
        canvas.DrawText(QStringLiteral("a&b"), plain, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        QVERIFY(plain.width() > single.width()); // "&" shown only without the prefix rule

        QRect box(0, 0, 100, 60);
        // The sheet must still be blank here, since stray ink from the measuring calls would shift
        // the bounds taken below.
        canvas.DrawText(QStringLiteral("mid"), box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        const QRect ink = Bounds(Changed(image));
        // Some slack is needed because the ink of the letters does not fill their cell evenly,
        // least of all in height.
        QVERIFY(std::abs(ink.center().x() - 50) <= 2);
        QVERIFY(std::abs(ink.center().y() - 30) <= 3);
    }
};

// Palettes and fonts need a GUI application, which this macro creates before the tests run.
QTEST_MAIN(TestGraphics)
#include "tst_graphics.moc"
