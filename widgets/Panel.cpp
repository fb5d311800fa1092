// A panel with bevels, a border and a caption, and the layout of controls by their alignment.
// SPDX-License-Identifier: MIT
#include "widgets/Panel.h"

#include "platform/Frame3D.h"
#include "widgets/AccessibleItems.h"

#include <QEvent>
#include <QPainter>

namespace {

// Draws a bevelled panel and docks controls against the edges of any container. SetAlign stores
// the alignment as a dynamic property and installs one shared event filter on the control and its
// parent; from then on a resize, show or hide leads back to Realign. Realign carves up the
// container's rectangle control by control, starting from ClientRect when the container is a
// TPanel. ClientRect and paintEvent each work out the frame's thickness, so a change to one needs
// the same change in the other.
const char* const AlignProperty = "pxAlign";

// Lays out a container again when it is resized or one of its aligned controls comes or goes.
class TAlignWatcher : public QObject {
public:
    static TAlignWatcher& Instance() {
        static TAlignWatcher watcher;
        return watcher;
    }

protected:
    // Runs before the widget handles the event, with its new size or hidden state already set.
    // Controls that Realign resizes send their own Resize through here, so nested containers
    // follow. Returning false lets the event go on to the widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        switch (event->type()) {
        case QEvent::Resize:
            Realign(widget);
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (widget->parentWidget())
                Realign(widget->parentWidget());
            break;
        default:
            break;
        }
        return false;
    }
};

int BevelSize(TBevelCut cut, int width) {
    return cut == bvNone ? 0 : width;
}

QRect DrawBevel(QPainter& painter, QRect rect, TBevelCut cut, int width) {
    if (cut == bvNone)
        return rect;
    const QColor light = ColorToQColor(clBtnHighlight);
    const QColor dark = ColorToQColor(clBtnShadow);
    for (int i = 0; i < width; ++i)
        rect = cut == bvRaised ? Frame3D(painter, rect, light, dark)
                               : Frame3D(painter, rect, dark, light);
    return rect;
}

} // namespace

void SetAlign(QWidget* control, TAlign align) {
    control->setProperty(AlignProperty, static_cast<int>(align));
    // Qt keeps a filter object once per watched object, so repeated calls do not double the layout
    // work. Only the present parent is watched: after a move to another parent, call SetAlign
    // again.
    control->installEventFilter(&TAlignWatcher::Instance());
    if (QWidget* parent = control->parentWidget()) {
        parent->installEventFilter(&TAlignWatcher::Instance());
        Realign(parent);
    }
}

TAlign GetAlign(const QWidget* control) {
    // A control never given an alignment has no such property; the invalid variant reads as 0,
    // which is alNone.
    return static_cast<TAlign>(control->property(AlignProperty).toInt());
}

void Realign(QWidget* container) {
    const auto* panel = qobject_cast<const TPanel*>(container);
    QRect rest = panel ? panel->ClientRect() : container->rect();
    QList<QWidget*> controls;
    for (QObject* child : container->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // isHidden concerns the control itself, so controls of a window not shown yet still count.
        // Child windows such as dialogs take no room.
        if (control && !control->isWindow() && !control->isHidden() && GetAlign(control) != alNone)
            controls.append(control);
    }
    // In a plain 200 x 100 widget, a top control 20 high gets 200 x 20 at 0,0, a left one 50 wide
    // gets 50 x 80 at 0,20, and the client gets 150 x 80 at 50,20.
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient})
        for (QWidget* control : std::as_const(controls)) {
            if (GetAlign(control) != pass)
                continue;
            const int height = control->height();
            const int width = control->width();
            switch (pass) {
            case alTop:
                control->setGeometry(rest.left(), rest.top(), std::max(rest.width(), 0), height);
                rest.setTop(rest.top() + height);
                break;
            // QRect's bottom is the last row inside, hence the + 1: with rows 0 to 99 and a height
            // of 20 the control starts at 80, and rest then ends at 79.
            case alBottom:
                control->setGeometry(rest.left(), rest.bottom() + 1 - height,
                                     std::max(rest.width(), 0), height);
                rest.setBottom(rest.bottom() - height);
                break;
            case alLeft:
                control->setGeometry(rest.left(), rest.top(), width, std::max(rest.height(), 0));
                rest.setLeft(rest.left() + width);
                break;
            case alRight:
                control->setGeometry(rest.right() + 1 - width, rest.top(), width,
                                     std::max(rest.height(), 0));
                rest.setRight(rest.right() - width);
                break;
            // rest is not reduced here, so several client controls share the same rectangle.
            default:
                control->setGeometry(rest.left(), rest.top(), std::max(rest.width(), 0),
                                     std::max(rest.height(), 0));
                break;
            }
        }
}

namespace {

// A panel that shows a caption reads as that text; one without only holds other controls.
class TPanelAccessible : public TAccessibleCaption {
public:
    explicit TPanelAccessible(TPanel* panel)
        : TAccessibleCaption(panel, QAccessible::Pane, [panel] { return panel->Caption(); }) {}

    // Worked out at each query, so setting or clearing the caption later changes the role.
    QAccessible::Role role() const override {
        return static_cast<const TPanel*>(widget())->Caption().isEmpty() ? QAccessible::Pane
                                                                         : QAccessible::StaticText;
    }
};

QAccessibleInterface* PanelAccessible(const QString& key, QObject* object) {
    if (key == QLatin1String("TPanel"))
        return new TPanelAccessible(static_cast<TPanel*>(object));
    return nullptr;
}

} // namespace

TPanel::TPanel(QWidget* parent)
    : QWidget(parent) {
    InstallAccessibleFactory(PanelAccessible);
    // Promises Qt that paintEvent covers the whole panel, so nothing is erased beforehand; the
    // frames and the fill together must keep that promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::SetCaption(const QString& caption) {
    FCaption = caption;
    update();
}

QRect TPanel::ClientRect() const {
    // A single border, two bevels of width 2 and a BorderWidth of 3 give 1 + 2 + 3 + 2 = 8 on each
    // side.
    const int inset = (BorderStyle == pbSingle ? 1 : 0) + BevelSize(BevelOuter, BevelWidth) +
                      BorderWidth + BevelSize(BevelInner, BevelWidth);
    return rect().adjusted(inset, inset, -inset, -inset);
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect rest = rect();
    if (BorderStyle == pbSingle) {
        const QColor frame = ColorToQColor(clWindowFrame);
        rest = Frame3D(painter, rest, frame, frame);
    }
    rest = DrawBevel(painter, rest, BevelOuter, BevelWidth);
    // Covers the border strip and the middle together, so it must come before the inner bevel
    // drawn over it.
    painter.fillRect(rest, ColorToQColor(Color));
    rest = DrawBevel(painter, rest.adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth),
                     BevelInner, BevelWidth);
    if (FCaption.isEmpty())
        return;
    const Qt::Alignment horizontal = Alignment == taLeftJustify    ? Qt::AlignLeft
                                     : Alignment == taRightJustify ? Qt::AlignRight
                                                                   : Qt::AlignHCenter;
    painter.setPen(ColorToQColor(clBtnText));
    painter.setFont(font());
    painter.setClipRect(rest);
    painter.drawText(rest, int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine, FCaption);
}
