// The colour grid: cells drawn sunken in the system colours, picked with the mouse or the keys.
#include "platform/widgets/ColorGrid.h"

#include "platform/Frame3D.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// Draws the colours as a grid and lets the mouse or the arrow keys pick one. Both ways end in
// SetForegroundIndex, which stores the index, asks for a repaint and then emits Change. Painting
// and CellAt share CellRect, so a click hits the cell that is seen. Indexes run row by row: clRed,
// at index 9, is the second cell of the second row.
constexpr std::array<TColor, ColorGridCount> GridColors = {
    clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
    clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};

bool InGrid(int index) {
    return index >= 0 && index < ColorGridCount;
}

} // namespace

// No choice, index -1, also gives black, so the colour alone does not tell it from cell 0.
TColor ColorGridColor(int index) {
    return InGrid(index) ? GridColors[static_cast<std::size_t>(index)] : clBlack;
}

TColorGrid::TColorGrid(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void TColorGrid::SetForegroundIndex(int index) {
    // Made -1 before the comparison, so a second index outside the grid counts as no change.
    if (!InGrid(index))
        index = -1;
    if (index == FForegroundIndex)
        return;
    FForegroundIndex = index;
    update();
    Q_EMIT Change();
}

QRect TColorGrid::CellRect(int index) const {
    if (!InGrid(index))
        return QRect();
    const int column = index % ColorGridColumns;
    const int row = index / ColorGridColumns;
    // Multiplying before dividing spreads the remainder and lets neighbours share an edge: at a
    // width of 100 the first cell spans 0 to 12 and the second 12 to 25, with no gap.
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
        painter.setPen(mark);
        painter.drawText(inside, Qt::AlignCenter, QStringLiteral("FG"));
        // drawRect's outline reaches one pixel beyond the rectangle's size, so -2 leaves the same
        // one-pixel margin on all sides.
        if (hasFocus())
            painter.drawRect(inside.adjusted(1, 1, -2, -2));
    }
}

void TColorGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int index = CellAt(event->position().toPoint());
    // Without this test a miss would clear the choice.
    if (index >= 0)
        SetForegroundIndex(index);
}

void TColorGrid::keyPressEvent(QKeyEvent* event) {
    // With no cell chosen the keys count from cell 0, so Right picks cell 1.
    const int current = std::max(FForegroundIndex, 0);
    int column = current % ColorGridColumns;
    int row = current / ColorGridColumns;
    switch (event->key()) {
    case Qt::Key_Left:
        column = std::max(column - 1, 0);
        break;
    case Qt::Key_Right:
        // The moves stop at the edges: Right on cell 7 stays there and emits no Change.
        column = std::min(column + 1, ColorGridColumns - 1);
        break;
    case Qt::Key_Up:
        row = std::max(row - 1, 0);
        break;
    case Qt::Key_Down:
        row = std::min(row + 1, ColorGridRows - 1);
        break;
    default:
        // The base class ignores the key, which lets it travel on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    SetForegroundIndex(row * ColorGridColumns + column);
}
