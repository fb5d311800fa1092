// The colour grid: cells drawn sunken in the system colours, picked with the mouse or the keys.
// SPDX-License-Identifier: MIT
#include "widgets/ColorGrid.h"

#include "platform/Frame3D.h"
#include "widgets/AccessibleItems.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// Paints a grid of colour cells and tracks the one that is chosen, if any. One cell index, counted
// row by row from the top left, reads both tables and also serves CellRect, the arrow keys and the
// screen-reader children. Mouse and keys both end in SetForegroundIndex, which stores the choice,
// repaints, tells screen readers and emits Change. Painting and hit testing share CellRect, so a
// click lands on the cell that is seen.
constexpr std::array<TColor, ColorGridCount> GridColors = {
    clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
    clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};

// The order must match GridColors. The macro only marks the words for translation; ColorGridName
// looks them up on each call through TColorGrid::tr, so the context given here must stay the class
// name.
constexpr std::array<const char*, ColorGridCount> GridColorNames = {
    QT_TRANSLATE_NOOP("TColorGrid", "Black"),  QT_TRANSLATE_NOOP("TColorGrid", "Maroon"),
    QT_TRANSLATE_NOOP("TColorGrid", "Green"),  QT_TRANSLATE_NOOP("TColorGrid", "Olive"),
    QT_TRANSLATE_NOOP("TColorGrid", "Navy"),   QT_TRANSLATE_NOOP("TColorGrid", "Purple"),
    QT_TRANSLATE_NOOP("TColorGrid", "Teal"),   QT_TRANSLATE_NOOP("TColorGrid", "Gray"),
    QT_TRANSLATE_NOOP("TColorGrid", "Silver"), QT_TRANSLATE_NOOP("TColorGrid", "Red"),
    QT_TRANSLATE_NOOP("TColorGrid", "Lime"),   QT_TRANSLATE_NOOP("TColorGrid", "Yellow"),
    QT_TRANSLATE_NOOP("TColorGrid", "Blue"),   QT_TRANSLATE_NOOP("TColorGrid", "Fuchsia"),
    QT_TRANSLATE_NOOP("TColorGrid", "Aqua"),   QT_TRANSLATE_NOOP("TColorGrid", "White")};

bool InGrid(int index) {
    return index >= 0 && index < ColorGridCount;
}

// A list of the cells, the chosen one selected.
class TColorGridAccessible : public TAccessibleItems {
public:
    explicit TColorGridAccessible(TColorGrid* grid)
        : TAccessibleItems(grid, QAccessible::List, QAccessible::ListItem) {}

    int ItemCount() const override { return ColorGridCount; }
    QString ItemName(int index) const override { return ColorGridName(index); }
    QRect ItemRect(int index) const override { return Grid()->CellRect(index); }
    QAccessible::State ItemState(int index) const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        // With no cell chosen the index is -1 and no cell matches. Focus is reported for the
        // chosen cell alone, and only while the grid itself has it.
        state.selected = index == Grid()->ForegroundIndex();
        state.focused = state.selected && Grid()->hasFocus();
        return state;
    }

private:
    const TColorGrid* Grid() const { return static_cast<const TColorGrid*>(widget()); }
};

QAccessibleInterface* ColorGridAccessible(const QString& key, QObject* object) {
    if (key == QLatin1String("TColorGrid"))
        return new TColorGridAccessible(static_cast<TColorGrid*>(object));
    return nullptr;
}

} // namespace

// ForegroundColor passes -1 here when nothing is chosen, so a black result does not prove that the
// black cell is picked.
TColor ColorGridColor(int index) {
    return InGrid(index) ? GridColors[static_cast<std::size_t>(index)] : clBlack;
}

QString ColorGridName(int index) {
    return InGrid(index) ? TColorGrid::tr(GridColorNames[static_cast<std::size_t>(index)])
                         : QString();
}

TColorGrid::TColorGrid(QWidget* parent)
    : QWidget(parent) {
    InstallAccessibleFactory(ColorGridAccessible);
    // Strong focus comes by Tab and by click, so the arrow keys work right after a cell is
    // clicked.
    setFocusPolicy(Qt::StrongFocus);
}

void TColorGrid::SetForegroundIndex(int index) {
    // Made -1 before the comparison, so that setting 99 while nothing is chosen counts as no
    // change and emits nothing.
    if (!InGrid(index))
        index = -1;
    if (index == FForegroundIndex)
        return;
    // Stored before the notifications, because screen readers and Change handlers read it back.
    // For -1 no screen-reader event is sent, but Change still is.
    FForegroundIndex = index;
    update();
    NotifyCurrentItem(this, index);
    Q_EMIT Change();
}

QRect TColorGrid::CellRect(int index) const {
    if (!InGrid(index))
        return QRect();
    const int column = index % ColorGridColumns;
    const int row = index / ColorGridColumns;
    // Both edges come from the full width, so neighbours share an edge and rounding leaves no gap:
    // at width 100, column 0 runs from 0 to 12 and column 1 from 12 to 25.
    const int left = column * width() / ColorGridColumns;
    const int right = (column + 1) * width() / ColorGridColumns;
    const int top = row * height() / ColorGridRows;
    const int bottom = (row + 1) * height() / ColorGridRows;
    return QRect(left, top, right - left, bottom - top);
}

int TColorGrid::CellAt(const QPoint& point) const {
    for (int index = 0; index < ColorGridCount; ++index)
        if (CellRect(index).contains(point))
            return index;
    return -1;
}

void TColorGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int index = 0; index < ColorGridCount; ++index) {
        const QRect inside = Frame3D(painter, CellRect(index), ColorToQColor(clBtnShadow),
                                     ColorToQColor(clBtnHighlight));
        const QColor color = ColorToQColor(ColorGridColor(index));
        painter.fillRect(inside, color);
        if (index != FForegroundIndex)
            continue;
        // The mark stays readable on every cell: white on the dark colours, black on the light.
        const QColor mark = qGray(color.rgb()) < 128 ? Qt::white : Qt::black;
        // A full red of (255, 0, 0) has a grey of 87 and gets a white mark; a full yellow has 215
        // and gets a black one.
        painter.setPen(mark);
        painter.drawText(inside, Qt::AlignCenter, QStringLiteral("FG"));
        // The outline of drawRect reaches one pixel further right and down than the rectangle's
        // size, hence -2 against 1 for an even gap of one pixel.
        if (hasFocus())
            painter.drawRect(inside.adjusted(1, 1, -2, -2));
    }
}

void TColorGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int index = CellAt(event->position().toPoint());
    if (index >= 0)
        SetForegroundIndex(index);
}

void TColorGrid::keyPressEvent(QKeyEvent* event) {
    // With nothing chosen the keys start from cell 0, so Right picks cell 1 and Left picks cell 0.
    const int current = std::max(FForegroundIndex, 0);
    int column = current % ColorGridColumns;
    int row = current / ColorGridColumns;
    // Moves stop at the edges and do not wrap: Right on cell 7 stays on 7, and SetForegroundIndex
    // then emits nothing.
    switch (event->key()) {
    case Qt::Key_Left:
        column = std::max(column - 1, 0);
        break;
    case Qt::Key_Right:
        column = std::min(column + 1, ColorGridColumns - 1);
        break;
    case Qt::Key_Up:
        row = std::max(row - 1, 0);
        break;
    case Qt::Key_Down:
        row = std::min(row + 1, ColorGridRows - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    SetForegroundIndex(row * ColorGridColumns + column);
}

void TColorGrid::focusInEvent(QFocusEvent* event) {
    // The base repaints the widget, which brings out the focus rectangle.
    QWidget::focusInEvent(event);
    // The choice has not changed, so without this call a screen reader would hear of the grid but
    // not of its current cell.
    NotifyCurrentItem(this, FForegroundIndex);
}
