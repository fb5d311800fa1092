// Screen-reader objects for the parts that an owner-drawn control paints: cells, sections.
// SPDX-License-Identifier: MIT
#include "widgets/AccessibleItems.h"

#include <QFrame>
#include <QWidget>

namespace {

// Gives a screen reader one child object for each part a control paints, though no widget stands
// behind the part. A child holds just its owner and an index and asks the owner for name,
// rectangle and state on each call, so it keeps no copy that could go stale. TAccessibleItems
// makes the children on demand, keeps their ids in FItems and deletes them in its destructor,
// since they point back to it. The free functions choose interfaces for plain widgets, read
// captions and send the events that announce a new current part.
class TAccessibleItem : public QAccessibleInterface {
public:
    TAccessibleItem(const TAccessibleItems* owner, int index)
        : FOwner(owner)
        , FIndex(index) {}

    // The count is asked anew, so a child past a shrunken count turns invalid but stays
    // registered, and is valid again once the count grows back.
    bool isValid() const override { return FOwner->isValid() && FIndex < FOwner->ItemCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FOwner->window(); }
    QAccessibleInterface* parent() const override { return const_cast<TAccessibleItems*>(FOwner); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? FOwner->ItemName(FIndex) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const auto* widget = static_cast<const QWidget*>(FOwner->object());
        const QRect local = FOwner->ItemRect(FIndex);
        // Qt wants screen coordinates; only the corner is mapped, as the size is the same in both.
        return QRect(widget->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return FOwner->ItemRole(); }
    QAccessible::State state() const override {
        QAccessible::State state = FOwner->ItemState(FIndex);
        const QAccessible::State owner = FOwner->state();
        // These three are overwritten from the control, so whatever ItemState sets for them has no
        // effect.
        state.invisible = owner.invisible;
        state.offscreen = owner.offscreen;
        state.disabled = owner.disabled;
        return state;
    }

private:
    const TAccessibleItems* FOwner;
    int FIndex;
};

// Asked each time: a widget made without a parent becomes a child once it is placed.
class TPlainWidgetAccessible : public QAccessibleWidget {
public:
    explicit TPlainWidgetAccessible(QWidget* widget)
        : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override {
        return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
    }
};

} // namespace

TAccessibleItems::TAccessibleItems(QWidget* widget, QAccessible::Role role,
                                   QAccessible::Role itemRole)
    : QAccessibleWidget(widget, role)
    , FItemRole(itemRole) {}

TAccessibleItems::~TAccessibleItems() {
    // Qt's cache owns the registered interfaces, so they are deleted by id and not with delete.
    for (QAccessible::Id id : FItems)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessible::State TAccessibleItems::ItemState(int) const {
    return {};
}

int TAccessibleItems::childCount() const {
    return ItemCount();
}

QAccessibleInterface* TAccessibleItems::child(int index) const {
    if (index < 0 || index >= ItemCount())
        return nullptr;
    // Filled without gaps, so that a position in FItems equals the part's index: asking first for
    // child 5 makes children 0 to 5.
    while (FItems.size() <= std::size_t(index))
        FItems.push_back(QAccessible::registerAccessibleInterface(
            new TAccessibleItem(this, int(FItems.size()))));
    return QAccessible::accessibleInterface(FItems[std::size_t(index)]);
}

// Searches just the children already made and makes none; one past the present count gives -1
// although its id is still held.
int TAccessibleItems::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (QAccessible::accessibleInterface(FItems[i]) == child)
            return int(i) < ItemCount() ? int(i) : -1;
    return -1;
}

QAccessibleInterface* TAccessibleItems::childAt(int x, int y) const {
    // The point comes in screen coordinates. Where rectangles overlap, the lowest index wins.
    const QPoint local = static_cast<const QWidget*>(object())->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < ItemCount(); ++i)
        if (ItemRect(i).contains(local))
            return child(i);
    return nullptr;
}

TAccessibleCaption::TAccessibleCaption(QWidget* widget, QAccessible::Role role,
                                       TCaptionSource caption)
    : QAccessibleWidget(widget, role)
    , FCaption(std::move(caption)) {}

QString TAccessibleCaption::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return FCaption();
    return QAccessibleWidget::text(t);
}

QString WithoutMnemonic(const QString& caption) {
    QString read;
    read.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the mark and takes the next character as it stands: "&&A" gives "&A". A single "&"
        // at the end is dropped, and the test stops the read past the end.
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        read.append(caption[i]);
    }
    return read;
}

QAccessibleInterface* PlainWidgetAccessible(const QString& key, QObject* object) {
    // Qt asks with the object's own class name first and then with those of its bases, so the
    // object may be of a derived class.
    if (key == QLatin1String("QWidget"))
        return new TPlainWidgetAccessible(static_cast<QWidget*>(object));
    if (key == QLatin1String("QFrame")) {
        auto* frame = static_cast<QFrame*>(object);
        if (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine)
            return new QAccessibleWidget(frame, QAccessible::Separator);
    }
    // Null leaves the object to Qt's other factories, also for a frame that is no line.
    return nullptr;
}

void InstallAccessibleFactory(QAccessible::InterfaceFactory factory) {
    // Qt keeps a factory once however often it is installed, and forgets them all with the
    // application object.
    QAccessible::installFactory(factory);
}

void NotifyCurrentItem(QWidget* widget, int index) {
    if (!QAccessible::isActive() || index < 0)
        return;
    if (widget->hasFocus()) {
        QAccessibleEvent focus(widget, QAccessible::Focus);
        // The child number is the one that child() takes, so index must count the parts in the
        // same order.
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
    QAccessibleEvent selection(widget, QAccessible::Selection);
    selection.setChild(index);
    QAccessible::updateAccessibility(&selection);
}
