// Tests of the file viewer: what it reads to show a screen, its keys, fonts, colours and the
// files it refuses to read.
// SPDX-License-Identifier: MIT
#include "widgets/FileViewer.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Replaces a file of the same name. A write that falls short counts as a failure too, and the file
// is closed on return, so its content is complete for the reader.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// "line 1" to "line <count>", one a line.
QByteArray NumberedLines(int count) {
    QByteArray content;
    for (int line = 1; line <= count; ++line)
        content += "line " + QByteArray::number(line) + "\n";
    return content;
}

// The viewer at a size that shows 10 whole rows and part of an 11th.
struct TViewerFixture {
    TOvcFileViewer Viewer;
    QTemporaryDir Dir;

    explicit TViewerFixture(const QByteArray& content) {
        // Sets a fixed height first, because the row height measured below depends on the font.
        TFont font = Viewer.FixedFont();
        font.Height = -12;
        Viewer.SetFixedFont(font);
        // The viewer is shown at a provisional size so that its viewport is laid out. The
        // difference between the two heights is then what frame and scroll bar take, and adding it
        // to ten rows and 2 pixels leaves just a strip of the 11th row.
        Viewer.resize(400, 100);
        Viewer.show();
        const int rowHeight = QFontMetrics(font.ToQFont()).height();
        Viewer.resize(400, Viewer.height() - Viewer.viewport()->height() + rowHeight * 10 + 2);
        // Only names the file; nothing is shown until a test calls SetIsOpen(true).
        Viewer.FileName = WriteFile(Dir, "text.txt", content);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&Viewer, Qt::Key(key), modifiers);
    }
    // Gives an empty string when no line is shown, so a comparison fails instead of reading past
    // the list.
    QString FirstShown() const { return Viewer.ShownLines().value(0); }
};

} // namespace

class TestFileViewer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void SparseFileShowsFirstScreenReadingOnlyIt() {
        TViewerFixture fixture("");
        // Lengthens the empty file to 4294967296 bytes without writing them, so it takes hardly
        // any disk space. The size does not fit in 32 bits, so offsets cut to that width would
        // show up below.
        QVERIFY(QFile::resize(fixture.Viewer.FileName, qint64(4) << 30));
        QCOMPARE(fixture.Viewer.SetIsOpen(true), 0);
        QCOMPARE(fixture.Viewer.ShownLines().size(), 11);
        // The added bytes read as zeros, which the viewer shows as ^@.
        QVERIFY(fixture.FirstShown().startsWith(QStringLiteral("^@^@^@")));
        const qint64 firstScreen = fixture.Viewer.Text().BytesRead();
        QVERIFY2(firstScreen <= 64 * 1024, qPrintable(QString::number(firstScreen)));

        fixture.Key(Qt::Key_End, Qt::ControlModifier);
        // The file has no newline, so its rows come from breaks at the fixed width. The last ten
        // whole rows therefore start ten such widths before the end.
        QCOMPARE(fixture.Viewer.TopLine(), (qint64(4) << 30) - 10 * TTextFile::LineBreakWidth);
        // Counts only what the jump itself has read: going to the end must not read the gigabytes
        // on the way.
        QVERIFY2(fixture.Viewer.Text().BytesRead() - firstScreen <= 128 * 1024,
                 qPrintable(QString::number(fixture.Viewer.Text().BytesRead())));
        QCOMPARE(fixture.Viewer.verticalScrollBar()->value(),
                 fixture.Viewer.verticalScrollBar()->maximum());
    }

    void Keys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("top");
        // Key and modifier share one integer, with the modifier in bits of its own; the test takes
        // them apart again with KeyboardModifierMask.
        const int control = int(Qt::ControlModifier);
        QTest::newRow("down") << QList<int>{Qt::Key_Down} << "line 2";
        QTest::newRow("up-at-top-stays") << QList<int>{Qt::Key_Up} << "line 1";
        QTest::newRow("page-down") << QList<int>{Qt::Key_PageDown} << "line 11";
        QTest::newRow("page-down-up") << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp} << "line 1";
        QTest::newRow("ctrl-end-shows-the-last-ten")
            << QList<int>{control | Qt::Key_End} << "line 91";
        QTest::newRow("down-at-bottom-stays")
            << QList<int>{control | Qt::Key_End, Qt::Key_Down, Qt::Key_PageDown} << "line 91";
        QTest::newRow("page-down-stops-at-bottom") << QList<int>(12, Qt::Key_PageDown) << "line 91";
        QTest::newRow("ctrl-home")
            << QList<int>{Qt::Key_PageDown, control | Qt::Key_Home} << "line 1";
    }
    void Keys() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, top);
        TViewerFixture fixture(NumberedLines(100));
        QCOMPARE(fixture.Viewer.SetIsOpen(true), 0);
        for (int key : keys)
            fixture.Key(key & ~Qt::KeyboardModifierMask,
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
        QCOMPARE(fixture.FirstShown(), top);
    }

    void ScrollBarFollowsAndLeads() {
        TViewerFixture fixture(NumberedLines(100));
        fixture.Viewer.SetIsOpen(true);
        QScrollBar* bar = fixture.Viewer.verticalScrollBar();
        // Runs the bar's own step action, as a click on its arrow does, so this checks that the
        // bar moves the text and not only follows it.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(fixture.FirstShown(), QStringLiteral("line 2"));
        QCOMPARE(bar->value(), 7);
        bar->setSliderPosition(bar->maximum());
        QCOMPARE(fixture.FirstShown(), QStringLiteral("line 91"));
        // The middle of the file lands on the start of the line there.
        bar->setSliderPosition(int(NumberedLines(49).size()) + 3);
        QCOMPARE(fixture.FirstShown(), QStringLiteral("line 50"));
    }

    // Ten rows fit: ten lines leave nothing to scroll, eleven do.
    void ScrollBarOnlyWhenTheFileIsLonger() {
        TViewerFixture fixture(NumberedLines(10));
        fixture.Viewer.SetIsOpen(true);
        QScrollBar* bar = fixture.Viewer.verticalScrollBar();
        QCOMPARE(bar->maximum(), 0);
        // Puts an 11th line into the same file. Calling SetIsOpen(true) while the viewer is
        // already open has to read the file anew, or the range would stay at 0.
        WriteFile(fixture.Dir, "text.txt", NumberedLines(11));
        fixture.Viewer.SetIsOpen(true);
        QVERIFY(bar->maximum() > 0);
        // At twice the height all eleven lines fit, so the range has to be worked out again on a
        // resize as well.
        fixture.Viewer.resize(fixture.Viewer.width(), fixture.Viewer.height() * 2);
        QCOMPARE(bar->maximum(), 0);
    }

    void LongLinesScrollAcross() {
        // A line of 301 characters is far wider than the viewer of 400 pixels, so there is
        // something to scroll across.
        TViewerFixture fixture(QByteArray(300, 'x') + "y\n");
        fixture.Viewer.SetIsOpen(true);
        fixture.Key(Qt::Key_End);
        QVERIFY(fixture.Viewer.LeftColumn() > 0);
        // End stops where the bar stops, so column and bar keep to the same limit; Left then goes
        // back by one column.
        QCOMPARE(fixture.Viewer.LeftColumn(), fixture.Viewer.horizontalScrollBar()->maximum());
        fixture.Key(Qt::Key_Left);
        QCOMPARE(fixture.Viewer.LeftColumn(), fixture.Viewer.horizontalScrollBar()->maximum() - 1);
        fixture.Key(Qt::Key_Home);
        QCOMPARE(fixture.Viewer.LeftColumn(), 0);
    }

    // A size that is refused leaves the earlier one in place, here the 8 that a new viewer starts
    // with.
    void TabSizes_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("kept");
        QTest::newRow("zero-keeps-8") << 0 << 8;
        QTest::newRow("negative-keeps-8") << -3 << 8;
        QTest::newRow("too-large-keeps-8") << 100000 << 8;
        QTest::newRow("four") << 4 << 4;
    }
    void TabSizes() {
        QFETCH(int, size);
        QFETCH(int, kept);
        TViewerFixture fixture("\tx\n");
        fixture.Viewer.SetTabSize(size);
        QCOMPARE(fixture.Viewer.TabSize(), kept);
        fixture.Viewer.SetIsOpen(true);
        // The tab is at the start of the line, so it fills a whole tab width.
        QCOMPARE(fixture.FirstShown(), QString(kept, QLatin1Char(' ')) + "x");
        // Takes effect on the open file without opening it again: a tab that is not expanded shows
        // as a single space.
        fixture.Viewer.SetExpandTabs(false);
        QCOMPARE(fixture.FirstShown(), QStringLiteral(" x"));
    }

    void FilesThatAreNotRegularShowNothing() {
        TViewerFixture fixture("text\n");
        const QString fifo = fixture.Dir.filePath("fifo");
        // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so a
        // viewer that simply read them would hang this test.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Opens a regular file first, so that the checks below also show that its text is cleared
        // away.
        fixture.Viewer.SetIsOpen(true);
        for (const QString& path : {fifo, fixture.Dir.path(), QStringLiteral("/dev/zero")}) {
            fixture.Viewer.FileName = path;
            // Refusing such a path is not an error: the result is 0, yet the viewer is not open.
            // The missing file below does give its error number.
            QCOMPARE(fixture.Viewer.SetIsOpen(true), 0);
            QVERIFY(!fixture.Viewer.IsOpen());
            QVERIFY(fixture.Viewer.ShownLines().isEmpty());
        }
        fixture.Viewer.FileName = fixture.Dir.filePath("missing");
        QCOMPARE(fixture.Viewer.SetIsOpen(true), ENOENT);
        QVERIFY(fixture.Viewer.ShownLines().isEmpty());
    }

    void FixedPitchFamilies() {
        const QString system = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        QVERIFY(TOvcFileViewer::IsFixedPitchFamily(system));
        // The family is found whatever the case of its name.
        QVERIFY(TOvcFileViewer::IsFixedPitchFamily(system.toUpper()));
        QVERIFY(!TOvcFileViewer::IsFixedPitchFamily(QStringLiteral("Liberation Sans")));
        // An unknown family, like an empty name, must not count as fixed pitch, even though Qt
        // would put some other font in its place.
        QVERIFY(!TOvcFileViewer::IsFixedPitchFamily(QStringLiteral("No Such Font 14")));
        QVERIFY(!TOvcFileViewer::IsFixedPitchFamily(QString()));
        const TFont font = TOvcFileViewer::DefaultFixedFont();
        QCOMPARE(font.Name, system);
        QCOMPARE(font.Size(), 10);
        QCOMPARE(font.Style, TFontStyles(0));
    }

    // Background, margin, text and a selection drawn in the colours given; the text pixels
    // inside the selection take the selection's text colour.
    void Colours() {
        TViewerFixture fixture("MMMM\n");
        TFont font = fixture.Viewer.FixedFont();
        font.Color = clRed;
        fixture.Viewer.SetFixedFont(font);
        fixture.Viewer.SetColor(clNavy);
        fixture.Viewer.SetMargin(6);
        fixture.Viewer.SetMarginColor(clLime);
        fixture.Viewer.SetHighlightColors({false, clYellow, clBlue});
        fixture.Viewer.SetIsOpen(true);
        const int width = QFontMetrics(font.ToQFont()).horizontalAdvance(QLatin1Char('M'));
        const int height = QFontMetrics(font.ToQFont()).height();
        // Press left of the second M, drag to the right of the third.
        QTest::mousePress(fixture.Viewer.viewport(), Qt::LeftButton, {},
                          QPoint(6 + width + 1, height / 2));
        // The text starts after the margin of 6. The press is one pixel into the second M, nearest
        // to position 1, and the drag ends one pixel before the end of the third, nearest to
        // position 3. The selection thus holds the two letters between.
        QTest::mouseMove(fixture.Viewer.viewport(), QPoint(6 + 3 * width - 1, height / 2));
        QCOMPARE(fixture.Viewer.SelectionStart(), 1);
        QCOMPARE(fixture.Viewer.SelectionEnd(), 3);

        const QImage image =
            fixture.Viewer.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A point inside the margin of 6 pixels. Qt::green is the full green that clLime stands
        // for.
        QCOMPARE(QColor(image.pixel(2, 2)), QColor(Qt::green));
        // Five letter widths in is past the four letters, and two rows down is below the only
        // line; both must show the plain ground.
        QCOMPARE(QColor(image.pixel(6 + 5 * width, height / 2)), QColor(0, 0, 128));
        QCOMPARE(QColor(image.pixel(6 + 5 * width, height * 2)), QColor(0, 0, 128));
        QSet<QRgb> outside, inside;
        for (int y = 0; y < height; ++y) {
            // Gathers the colours of the first M, which is not selected, and then those of the two
            // selected ones.
            for (int x = 6; x < 6 + width; ++x)
                outside << image.pixel(x, y);
            for (int x = 6 + width; x < 6 + 3 * width; ++x)
                inside << image.pixel(x, y);
        }
        // The text is antialiased, so its edges blend the text colour into the ground: red over
        // navy has no green, yellow over blue as much red as green.
        QVERIFY(outside.contains(qRgb(0, 0, 128)) && outside.contains(qRgb(255, 0, 0)));
        // The pure colours must occur as well, for blends alone would not show which text and
        // ground colours were used.
        QVERIFY(inside.contains(qRgb(255, 255, 0)) && inside.contains(qRgb(0, 0, 255)));
        for (const QRgb pixel : outside)
            QVERIFY2(qGreen(pixel) <= 2, qPrintable(QColor(pixel).name()));
        // The small tolerance allows for rounding in the blending. Text left in red inside the
        // selection would have red far above green and fail here.
        for (const QRgb pixel : inside)
            QVERIFY2(qAbs(qRed(pixel) - qGreen(pixel)) <= 2, qPrintable(QColor(pixel).name()));

        fixture.Viewer.CopyToClipboard();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("MM"));
    }
};

QTEST_MAIN(TestFileViewer)
#include "tst_fileviewer.moc"
