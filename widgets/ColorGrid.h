// The colour grid: the 16 standard colours in 8 columns and 2 rows, one of them picked.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Graphics.h"

#include <QWidget>

inline constexpr int ColorGridCount = 16;
inline constexpr int ColorGridColumns = 8;
inline constexpr int ColorGridRows = 2;

// The colour of a cell, black first and white last; black for an index outside the grid.
TColor ColorGridColor(int index);
// The colour's name as a screen reader says it; empty outside the grid.
QString ColorGridName(int index);

// Only a foreground colour is picked: a left click or the arrow keys choose it, and the chosen
// cell is marked "FG". Change follows every new choice, also one made by SetForegroundIndex.
class TColorGrid : public QWidget {
    Q_OBJECT

public:
    explicit TColorGrid(QWidget* parent = nullptr);

    // Free for the owner; a dialog raises it while it sets the grid, to tell its own changes
    // from the user's.
    int Tag = 0;

    // -1 when no cell is chosen.
    int ForegroundIndex() const { return FForegroundIndex; }
    // An index outside the grid leaves no cell chosen.
    void SetForegroundIndex(int index);
    TColor ForegroundColor() const { return ColorGridColor(FForegroundIndex); }

    QRect CellRect(int index) const;
    // -1 outside every cell.
    int CellAt(const QPoint& point) const;

Q_SIGNALS:
    void Change();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int FForegroundIndex = 0;
};
