// Dragging the selectors' splitter with its drag line.
// SPDX-License-Identifier: MIT
#include "selectors/SplitterDrag.h"

#include "selectors/SelectorControls.h"
#include "selectors/SelectorLayout.h"
#include "widgets/Panel.h"

#include <QMouseEvent>

// Turns mouse events on the splitter panel into a moving line and, at the release, into a new size
// for the list pane. A press creates the line, moves reposition it, and the release removes it
// before handing the size to the layout; panes are not resized in between. The dragging flag, the
// line and the panel's mouse tracking are set together by the press and cleared together by
// CancelDrag. The splitter panel must exist before construction, and controls and layout must
// outlive this object.
TSplitterDrag::TSplitterDrag(const TSelectorControls& controls, TSelectorLayout& layout,
                             QObject* parent)
    : QObject(parent)
    , Ui(controls)
    , Layout(layout) {
    Ui.SplitterPanel->installEventFilter(this);
}

// Mouse events are observed, not consumed: the base class returns false, so the panel still
// handles them itself. Positions are in the splitter's own coordinates.
bool TSplitterDrag::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == Ui.SplitterPanel &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
         type == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        if (type == QEvent::MouseButtonPress)
            SplitterPanelMouseDown(pos);
        else if (type == QEvent::MouseButtonRelease)
            SplitterPanelMouseUp(pos);
        else if (mouse->buttons() == Qt::NoButton)
            CancelDrag();
        else
            SplitterPanelMouseMove(pos);
    }
    return QObject::eventFilter(watched, event);
}

// Gives the line's rectangle in main panel coordinates, since that panel is its parent. The
// smaller side of the splitter is the thickness. For a left-aligned splitter 4 wide and 300 high
// with its top at 0, a pointer at x 120 gives a line at (120, 0) sized 4 by 300.
QRect TSplitterDrag::DragLineAt(QPoint pos) const {
    const TPanel* splitter = Ui.SplitterPanel;
    const QPoint at = splitter->mapTo(Ui.MainPanel, ClampedToMainPanel(pos));
    const int thickness = std::min(splitter->width(), splitter->height());
    const QRect bar = splitter->geometry();
    return GetAlign(splitter) == alLeft ? QRect(at.x(), bar.top(), thickness, bar.height())
                                        : QRect(bar.left(), at.y(), bar.width(), thickness);
}

// The pointer stays inside the main panel during a drag.
QPoint TSplitterDrag::ClampedToMainPanel(QPoint pos) const {
    const TPanel* main = Ui.MainPanel;
    const QPoint inMain = Ui.SplitterPanel->mapTo(main, pos);
    // In a main panel 400 wide, x 450 becomes 399 and x -20 becomes 0. The inner max keeps the
    // upper bound from falling below the lower one when the panel has no size, which std::clamp
    // does not allow.
    const QPoint clamped(std::clamp(inMain.x(), 0, std::max(main->width() - 1, 0)),
                         std::clamp(inMain.y(), 0, std::max(main->height() - 1, 0)));
    return Ui.SplitterPanel->mapFrom(main, clamped);
}

void TSplitterDrag::SplitterPanelMouseDown(QPoint pos) {
    if (!FDragLine) {
        FDragLine = new QWidget(Ui.MainPanel);
        // The line lies under the pointer, so it has to let mouse events pass through to the
        // panels below.
        FDragLine->setAttribute(Qt::WA_TransparentForMouseEvents);
        FDragLine->setAutoFillBackground(true);
        QPalette palette = FDragLine->palette();
        palette.setColor(QPalette::Window, ColorToQColor(clGray));
        FDragLine->setPalette(palette);
    }
    FDragging = true;
    // A move with no button held then tells that the grab was lost.
    Ui.SplitterPanel->setMouseTracking(true);
    // Placed before it is shown, so it does not appear first at a default position.
    FDragLine->setGeometry(DragLineAt(pos));
    FDragLine->show();
    FDragLine->raise();
}

void TSplitterDrag::SplitterPanelMouseMove(QPoint pos) {
    if (!FDragging)
        return;
    FDragLine->setGeometry(DragLineAt(pos));
}

void TSplitterDrag::SplitterPanelMouseUp(QPoint pos) {
    if (!FDragging)
        return;
    // Clears the flag and the line first; the panes have not moved yet, so the pointer position
    // still maps against the old split.
    CancelDrag();
    const QPoint at = ClampedToMainPanel(pos);
    const TPanel* splitter = Ui.SplitterPanel;
    const TPanel* pane = Ui.FileListPanel;
    // The position counts from the splitter's near edge, hence the pane's present size is added.
    // With a pane of 200 and a splitter of 4, a release at 50 gives 246; one at -200 gives -4,
    // which is raised to 0.
    const int size = GetAlign(splitter) == alLeft ? at.x() + pane->width() - splitter->width()
                                                  : at.y() + pane->height() - splitter->height();
    Layout.SetListPaneSize(std::max(size, 0));
}

// May be called with no drag under way, as deleting a null pointer does nothing. Resetting the
// pointer makes the next press build a new line.
void TSplitterDrag::CancelDrag() {
    FDragging = false;
    Ui.SplitterPanel->setMouseTracking(false);
    delete FDragLine;
    FDragLine = nullptr;
}
