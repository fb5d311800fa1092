// The clock face as screen readers know it: named as the program, its text the time when asked.
// SPDX-License-Identifier: MIT
#include "clock/FaceArea.h"

#include "messages/Application.h"
#include "widgets/AccessibleItems.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QPainter>

namespace {

class TFaceAreaAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TFaceAreaAccessible(TFaceArea* face)
        : QAccessibleWidget(face, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return Face()->Text();
        return QAccessibleWidget::text(t);
    }

    // Read-only text without a caret or selection.
    QString text(int startOffset, int endOffset) const override {
        const QString shown = Face()->Text();
        if (endOffset < 0 || endOffset > shown.size())
            endOffset = int(shown.size());
        return shown.mid(startOffset, std::max(0, endOffset - startOffset));
    }
    int characterCount() const override { return int(Face()->Text().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        return {};
    }

private:
    const TFaceArea* Face() const { return static_cast<const TFaceArea*>(widget()); }
};

QAccessibleInterface* FaceAreaAccessible(const QString& key, QObject* object) {
    if (key == QLatin1String("TFaceArea"))
        return new TFaceAreaAccessible(static_cast<TFaceArea*>(object));
    return nullptr;
}

} // namespace

QString SpokenTime(TDateTime now, bool showDate) {
    const QString time = TimeToStr(now);
    return showDate ? TFaceArea::tr("%1, %2").arg(time, DateToStr(now)) : time;
}

TFaceArea::TFaceArea(TSpokenTimeSource spokenTime, QWidget* parent)
    : QWidget(parent)
    , FSpokenTime(std::move(spokenTime)) {
    InstallAccessibleFactory(FaceAreaAccessible);
    setAccessibleName(ProgramTitle);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::TabFocus);
    // Painted only for its focus frame: otherwise each tick would pass through it for nothing.
    setUpdatesEnabled(false);
}

void TFaceArea::paintEvent(QPaintEvent*) {
    if (!FShowsFocus)
        return;
    // White dots on black, seen on any picture.
    QPainter painter(this);
    const QRect frame = rect().adjusted(1, 1, -2, -2);
    painter.setPen(Qt::black);
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawRect(frame);
}

// The focus the clock starts with is not shown: the face stays as drawn until the keyboard moves.
void TFaceArea::focusInEvent(QFocusEvent* event) {
    FShowsFocus =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    setUpdatesEnabled(FShowsFocus);
    update();
    QWidget::focusInEvent(event);
}

void TFaceArea::focusOutEvent(QFocusEvent* event) {
    FShowsFocus = false;
    setUpdatesEnabled(false);
    // The window paints its face over the frame.
    if (QWidget* window = parentWidget())
        window->update(geometry());
    QWidget::focusOutEvent(event);
}
