// The selectors' combo box: its caption delegate, where its drop-down goes, and its keyboard flag.
// SPDX-License-Identifier: MIT
#include "selectors/SelectorCombo.h"

#include "platform/Graphics.h"
#include "selectors/SelectorComboAccessible.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>

namespace {

constexpr int ComboItemHeight = 14;

// Fills the item's rectangle as the combo box prepared it and writes the entry's caption, the
// text before its first bar, 2 pixels from the left edge at the top, clipped to the rectangle.
class TCaptionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, ColorToQColor(selected ? clHighlight : clWindow));
        painter->setPen(ColorToQColor(selected ? clHighlightText : clWindowText));
        painter->setClipRect(option.rect);
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          EntryCaption(index.data().toString()));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ComboItemHeight);
    }
};

} // namespace

TSelectorCombo::TSelectorCombo(QWidget* parent)
    : QComboBox(parent) {
    setItemDelegate(new TCaptionDelegate(this));
    setFocusPolicy(Qt::ClickFocus);
    ShowCaptionsToScreenReaders(this);
    // A pick counts even of the entry in view, so a location can be chosen again.
    connect(this, &QComboBox::activated, this, &TSelectorCombo::Activated);
}

// The list drops below the box, as a drop-down list does, not over it as the style would put it;
// above the box when there is no room below.
void TSelectorCombo::showPopup() {
    FChangedByKey = false;
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    const QScreen* screen = this->screen();
    if (!popup || !screen)
        return;
    const QRect room = screen->availableGeometry();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (at.y() + popup->height() > room.bottom() + 1)
        at.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
    popup->move(at.x(), std::max(at.y(), room.top()));
}

void TSelectorCombo::ConfirmChoice() {
    FChangedByKey = false;
    Q_EMIT Chosen();
}

// Seen before the box itself handles the event, as a key changes the entry in view at once.
bool TSelectorCombo::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn)
        FChangedByKey = false;
    else if (type == QEvent::KeyPress || type == QEvent::Wheel)
        FChangedByKey = true;
    return QComboBox::event(event);
}

// The first activation after a key only shows the entry; the flag is spent on it.
void TSelectorCombo::Activated() {
    if (FChangedByKey) {
        FChangedByKey = false;
        return;
    }
    Q_EMIT Chosen();
}
