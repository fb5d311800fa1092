// Dragging the selectors' splitter: a line shows where the split will go, the split moves at the
// release, and a lost grab or a change of window ends the drag with nothing moved.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;
class TSelectorLayout;
struct TSelectorControls;

class TSplitterDrag : public QObject {
    Q_OBJECT
public:
    // Watches the controls' splitter panel; the layout takes the new size of the list pane.
    TSplitterDrag(const TSelectorControls& controls, TSelectorLayout& layout, QObject* parent);

    bool Dragging() const { return FDragging; }
    // The line that shows where a dragged split will go; it exists only during the drag.
    QWidget* DragLine() const { return FDragLine; }
    // Ends a drag without moving the split, as when the mouse grab is lost.
    void CancelDrag();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SplitterPanelMouseDown(QPoint pos);
    void SplitterPanelMouseMove(QPoint pos);
    void SplitterPanelMouseUp(QPoint pos);
    QRect DragLineAt(QPoint pos) const;
    QPoint ClampedToMainPanel(QPoint pos) const;

    const TSelectorControls& Ui;
    TSelectorLayout& Layout;
    QWidget* FDragLine = nullptr;
    bool FDragging = false;
};
