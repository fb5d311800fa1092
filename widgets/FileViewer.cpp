// The file viewer: lines read around the screen, painted in the fixed font, scrolled and selected.
// SPDX-License-Identifier: MIT
#include "widgets/FileViewer.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// More than this is not put on the clipboard: a selection dragged over a large file could
// otherwise ask for gigabytes.
constexpr qint64 MaxCopyBytes = 16 * 1024 * 1024;
// Bounds the font height in both directions, as a height may be negative.
constexpr int MaxFontPixels = 256;
// One notch of a mouse wheel.
constexpr int WheelNotch = 120;

} // namespace

TOvcFileViewer::TOvcFileViewer(QWidget* parent)
    : QAbstractScrollArea(parent)
    , FFixedFont(DefaultFixedFont()) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // Empty until a file is laid out; Relayout sets the real ranges.
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
    // Qt emits this after moving the slider position but before taking it as the value, so the
    // position that VerticalAction leaves behind is the one that lasts.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            &TOvcFileViewer::VerticalAction);
    // The bar's own wheel handling would move by its units, a few bytes, not by lines.
    verticalScrollBar()->installEventFilter(this);
}

// An empty or uninstalled name gives false, which sends DefaultFixedFont to the system's own fixed
// font.
bool TOvcFileViewer::IsFixedPitchFamily(const QString& name) {
    return !name.isEmpty() && QFontDatabase::families().contains(name, Qt::CaseInsensitive) &&
           QFontDatabase::isFixedPitch(name);
}

TFont TOvcFileViewer::DefaultFixedFont() {
    TFont font;
    const QString designFont = QStringLiteral("Fixedsys");
    font.Name = IsFixedPitchFamily(designFont)
                    ? designFont
                    : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    font.SetSize(10);
    font.Color = clWindowText;
    return font;
}

// Opens FileName afresh or, with open false, just closes the file. Either way selection and
// scrolling start again from zero. The result is 0 or the file's error code.
int TOvcFileViewer::SetIsOpen(bool open) {
    File.Close();
    Anchor = Caret = 0;
    int error = 0;
    if (open && File.Open(FileName) == toFailed)
        error = File.Error();
    Shift = 0;
    // The bar holds int values, so offsets are halved until the size is below 2^30. A file of 5
    // GiB gets Shift 3, and one bar unit then stands for 8 bytes. This must come before SetTop,
    // whose layout uses Shift.
    while ((File.Size() >> Shift) >= (qint64(1) << 30))
        ++Shift;
    horizontalScrollBar()->setValue(0);
    SetTop(0);
    return error;
}

void TOvcFileViewer::SetFixedFont(const TFont& font) {
    FFixedFont = font;
    // A size from a damaged setting would have every glyph rendered as a picture of megabytes.
    FFixedFont.Height = std::clamp(FFixedFont.Height, -MaxFontPixels, MaxFontPixels);
    Relayout();
}

// Colours move no text, so a repaint is enough; font, margin and tab settings change rows or
// columns and go through Relayout.
void TOvcFileViewer::SetColor(TColor color) {
    FColor = color;
    viewport()->update();
}

void TOvcFileViewer::SetMargin(int pixels) {
    FMargin = std::max(0, pixels);
    Relayout();
}

void TOvcFileViewer::SetMarginColor(TColor color) {
    FMarginColor = color;
    viewport()->update();
}

void TOvcFileViewer::SetHighlightColors(const THighlightColors& colors) {
    FHighlightColors = colors;
    viewport()->update();
}

void TOvcFileViewer::SetExpandTabs(bool expand) {
    FExpandTabs = expand;
    Relayout();
}

void TOvcFileViewer::SetTabSize(int size) {
    // A size out of range is ignored and the old one stays.
    if (size < 1 || size > 255)
        return;
    FTabSize = size;
    Relayout();
}

int TOvcFileViewer::LeftColumn() const {
    return horizontalScrollBar()->value();
}

QStringList TOvcFileViewer::ShownLines() const {
    QStringList lines;
    for (const TScreenLine& line : Screen)
        lines << line.Shown.Text;
    return lines;
}

void TOvcFileViewer::CopyToClipboard() const {
    const qint64 length = SelectionEnd() - SelectionStart();
    // An empty selection leaves the clipboard as it was.
    if (length == 0)
        return;
    if (length > MaxCopyBytes) {
        QApplication::beep();
        return;
    }
    // Read from the file and not from the screen lines, so the selection may reach beyond the
    // view. Bytes that are not valid UTF-8 turn into replacement characters.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(File.Read(SelectionStart(), length)));
}

// At least 1, because FullRows and OffsetAt divide by it; CharWidth keeps the same floor.
int TOvcFileViewer::LineHeight() const {
    return std::max(1, QFontMetrics(FFixedFont.ToQFont()).height());
}

// The advance of one letter stands for every column. Selection, hit testing and sideways scrolling
// count on this, and so on a fixed-pitch font.
int TOvcFileViewer::CharWidth() const {
    return std::max(1, QFontMetrics(FFixedFont.ToQFont()).horizontalAdvance(QLatin1Char('M')));
}

// Counts whole rows only, but at least one, so that paging still moves in a very low view.
int TOvcFileViewer::FullRows() const {
    return std::max(1, viewport()->height() / LineHeight());
}

// Top is a byte offset and must be the start of a line, because Relayout reads lines from there
// on.
void TOvcFileViewer::SetTop(qint64 top) {
    Top = top;
    Relayout();
}

void TOvcFileViewer::ScrollLines(int count) {
    if (count < 0) {
        qint64 top = Top;
        // Stops at offset 0, so a count larger than the lines above is simply cut short.
        for (; count < 0 && top > 0; ++count)
            top = File.PreviousLine(top);
        SetTop(top);
        return;
    }
    // The screen's own lines carry the walk, so each step reads at most one new line.
    std::vector<qint64> starts;
    for (const TScreenLine& line : Screen)
        starts.push_back(line.Start);
    const std::size_t rows = FullRows();
    // Goes on only while more than a full view is held, so it ends with the last line on the
    // bottom row. With 10 rows, 11 starts held and 2 lines after them, two steps each drop one and
    // add one; the third only drops, leaving 10, and further steps do nothing.
    for (; count > 0 && starts.size() > rows; --count) {
        starts.erase(starts.begin());
        const qint64 next = File.NextLine(starts.back());
        if (next < File.Size())
            starts.push_back(next);
    }
    if (!starts.empty())
        SetTop(starts.front());
}

// The highest useful Top: the one that puts the last line on the bottom row, or 0 when the file is
// shorter than the view. It walks back from the end, so the cost depends on the rows and not on
// the number of lines in the file.
qint64 TOvcFileViewer::BottomTop() const {
    if (File.Size() == 0)
        return 0;
    // Starts from the last byte and not from the size, which lies past the last line.
    qint64 top = File.LineAt(File.Size() - 1);
    for (int row = 1; row < FullRows() && top > 0; ++row)
        top = File.PreviousLine(top);
    return top;
}

// Rebuilds the screen lines and both scroll bars from Top. Whatever moves Top or changes rows or
// columns must end here, or painting, hit testing and the bars would disagree.
void TOvcFileViewer::Relayout() {
    Screen.clear();
    // One row more than fits whole, for the partly visible one at the bottom. ScrollLines and the
    // bottom test below also take it as the sign that more text follows.
    const std::size_t rows = FullRows() + 1;
    for (qint64 start = Top; start < File.Size() && Screen.size() < rows;
         start = File.NextLine(start))
        Screen.push_back({start, ShowTextLine(File.Line(start), FExpandTabs, FTabSize)});
    // A taller view or a smaller font can leave blank rows under the last line.
    if (Top > 0 && Screen.size() < std::size_t(FullRows()) && BottomTop() < Top) {
        // Runs the layout once more with the lower Top; the condition above then no longer holds,
        // so it goes no deeper.
        SetTop(BottomTop());
        return;
    }

    // Only the lines on screen are measured, so the sideways range changes while scrolling, and Qt
    // pulls the value back when the range shrinks below it.
    int widest = 0;
    for (const TScreenLine& line : Screen)
        widest = std::max(widest, line.Shown.Width());
    const int columns = std::max(1, (viewport()->width() - FMargin) / CharWidth());
    horizontalScrollBar()->setRange(0, std::max(0, widest - columns));
    horizontalScrollBar()->setPageStep(columns);

    QScrollBar* bar = verticalScrollBar();
    const qint64 end = Screen.empty() ? Top : File.NextLine(Screen.back().Start);
    // A file that fits the view has nothing to scroll, so it shows no bar.
    const bool whole = Top == 0 && end >= File.Size() && Screen.size() <= std::size_t(FullRows());
    bar->setRange(0, whole ? 0 : int(std::max<qint64>(0, File.Size() - 1) >> Shift));
    // At least 1, since a page of short lines can be smaller than one scaled unit.
    bar->setPageStep(int(std::max<qint64>(1, (end - Top) >> Shift)));
    const bool atBottom = Screen.size() <= std::size_t(FullRows());
    // On the last page Top is still a view short of the file's end, so the thumb is put at the
    // maximum; otherwise it would stop before the end of its track.
    const int position = atBottom && Top > 0 ? bar->maximum() : int(Top >> Shift);
    if (bar->isSliderDown())
        bar->setSliderPosition(position);
    else
        bar->setValue(position);
    viewport()->update();
}

void TOvcFileViewer::VerticalAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        ScrollLines(1);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        ScrollLines(-1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        // Moves by the whole rows, so the line partly shown at the bottom becomes the top one.
        ScrollLines(FullRows());
        break;
    case QAbstractSlider::SliderPageStepSub:
        ScrollLines(-FullRows());
        break;
    case QAbstractSlider::SliderToMinimum:
        SetTop(0);
        break;
    case QAbstractSlider::SliderToMaximum:
        SetTop(BottomTop());
        break;
    case QAbstractSlider::SliderMove: {
        // Dragging keeps the thumb under the mouse; the text follows it to a line start.
        const qint64 offset = qint64(verticalScrollBar()->sliderPosition()) << Shift;
        // Held to BottomTop, so that dragging to the end leaves the last line on the bottom row
        // and not alone at the top.
        Top = std::min(File.LineAt(offset), BottomTop());
        // Relayout moves the thumb to the place of the line start, so the dragged position is
        // saved here and put back after it; otherwise the thumb would jump away from the mouse.
        const int position = verticalScrollBar()->sliderPosition();
        Relayout();
        verticalScrollBar()->setSliderPosition(position);
        return;
    }
    default:
        return;
    }
}

qint64 TOvcFileViewer::OffsetAt(const QPoint& point) const {
    if (Screen.empty())
        return 0;
    // A drag may leave the view; a point above or below it takes the first or last line held.
    const int row = std::clamp(point.y() / LineHeight(), 0, int(Screen.size()) - 1);
    const int width = CharWidth();
    // Half a width is added to reach the nearer gap between characters: with width 8, no margin
    // and no scrolling, x 11 gives column 1 and x 12 gives column 2.
    const int column = (point.x() - FMargin + width / 2) / width + LeftColumn();
    return Screen[row].Start + Screen[row].Shown.ByteAtColumn(column);
}

void TOvcFileViewer::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    painter.fillRect(area, ColorToQColor(FColor));
    if (FMargin > 0)
        painter.fillRect(QRect(0, 0, FMargin, area.height()), ColorToQColor(FMarginColor));

    const QFont font = FFixedFont.ToQFont();
    painter.setFont(font);
    // Text scrolled to the left would otherwise be painted over the margin.
    painter.setClipRect(area.adjusted(FMargin, 0, 0, 0));
    const int height = LineHeight();
    const int width = CharWidth();
    const int left = FMargin - LeftColumn() * width;
    // Columns count from the left, so the direction is forced; text laid out from right to left
    // would not match the selection rectangles.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip |
                      Qt::TextForceLeftToRight;
    const QColor text = ColorToQColor(FFixedFont.Color);
    const QColor selectedBack =
        ColorToQColor(FHighlightColors.UseDefault ? clHighlight : FHighlightColors.BackColor);
    const QColor selectedText =
        ColorToQColor(FHighlightColors.UseDefault ? clHighlightText : FHighlightColors.TextColor);

    for (std::size_t row = 0; row < Screen.size(); ++row) {
        const TScreenLine& line = Screen[row];
        const QRect cell(left, int(row) * height, area.width() - left, height);
        painter.setPen(text);
        painter.drawText(cell, flags, line.Shown.Text);

        // Columns has one entry more than the line has offsets, so the entry at length is the
        // column after the text. For a line at 100 of length 20, a selection from 95 to 130 is cut
        // to 0 and 20, the whole line.
        const qint64 length = qint64(line.Shown.Columns.size()) - 1;
        const qint64 from = std::clamp(SelectionStart() - line.Start, qint64(0), length);
        const qint64 to = std::clamp(SelectionEnd() - line.Start, qint64(0), length);
        if (from >= to)
            continue;
        const int firstColumn = line.Shown.Columns[from];
        const QRect selected(left + firstColumn * width, cell.top(),
                             (line.Shown.Columns[to] - firstColumn) * width, height);
        // The whole line is drawn again in the same cell and clipped to the selection, so the
        // selected letters fall exactly on the others. Restoring brings back the pen and the clip
        // for the next row.
        painter.save();
        painter.fillRect(selected, selectedBack);
        // A new clip replaces the old one, so the margin has to be cut off again.
        painter.setClipRect(selected & area.adjusted(FMargin, 0, 0, 0));
        painter.setPen(selectedText);
        painter.drawText(cell, flags, line.Shown.Text);
        painter.restore();
    }
}

void TOvcFileViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

void TOvcFileViewer::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopyToClipboard();
        return;
    }
    const bool control = event->modifiers() & Qt::ControlModifier;
    QScrollBar* across = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up:
        ScrollLines(-1);
        break;
    case Qt::Key_Down:
        ScrollLines(1);
        break;
    case Qt::Key_PageUp:
        ScrollLines(-FullRows());
        break;
    case Qt::Key_PageDown:
        ScrollLines(FullRows());
        break;
    case Qt::Key_Left:
        across->setValue(across->value() - 1);
        break;
    case Qt::Key_Right:
        across->setValue(across->value() + 1);
        break;
    case Qt::Key_Home:
        across->setValue(0);
        if (control)
            SetTop(0);
        break;
    case Qt::Key_End:
        if (control) {
            SetTop(BottomTop());
            across->setValue(0);
        } else {
            across->setValue(across->maximum());
        }
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TOvcFileViewer::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (delta.y() != 0) {
        // Three lines a notch, as most desktops scroll; finer wheels add up to a line.
        WheelRemainder += delta.y() * QApplication::wheelScrollLines();
        // With 3 lines a notch, a fine step of 30 adds 90 and gives no line; the next makes 180,
        // which gives one line and leaves 60. Division rounds toward zero, so this works in both
        // directions.
        const int lines = WheelRemainder / WheelNotch;
        WheelRemainder -= lines * WheelNotch;
        // A positive delta turns the wheel away from the user and scrolls up, hence the minus.
        ScrollLines(-lines);
    }
    if (delta.x() != 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() -
                                        delta.x() * QApplication::wheelScrollLines() / WheelNotch);
    // Accepted even when nothing moved, so that at the end of the file the wheel does not go on to
    // scroll a parent.
    event->accept();
}

void TOvcFileViewer::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    Anchor = Caret = OffsetAt(event->position().toPoint());
    viewport()->update();
}

void TOvcFileViewer::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Only Caret follows the mouse; Anchor stays where the button went down.
    Caret = OffsetAt(event->position().toPoint());
    viewport()->update();
}

// No pixels are shifted: paintEvent takes the column from the bar and the rows from Screen, so a
// full repaint shows the new position.
void TOvcFileViewer::scrollContentsBy(int, int) {
    viewport()->update();
}

bool TOvcFileViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        // True keeps the event from the bar, which would otherwise scroll a second time.
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
