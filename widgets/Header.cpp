// A row of raised section buttons with texts above a list; the user drags section edges.
// SPDX-License-Identifier: MIT
#include "widgets/Header.h"

#include "platform/Frame3D.h"
#include "platform/Graphics.h"
#include "widgets/AccessibleItems.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Sections lie side by side from x = 0, and only their widths are stored; left edges are summed
// afresh when they are needed. A press near a right edge records the section and its width, moves
// resize it live, and the release ends the drag and emits SectionResized if the width differs.
// FDragSection is the state the mouse handlers share, with -1 for no drag. A separate accessible
// interface presents the sections that have a text as column headers.
constexpr int TextMargin = 3;

} // namespace

namespace {

// Column headers named by their texts; a section without one only fills the row.
class THeaderAccessible : public TAccessibleItems {
public:
    explicit THeaderAccessible(THeader* header)
        : TAccessibleItems(header, QAccessible::Pane, QAccessible::ColumnHeader) {}

    int ItemCount() const override { return int(Named().size()); }
    QString ItemName(int index) const override {
        return Header()->Sections().at(Named().at(index));
    }
    QRect ItemRect(int index) const override { return Header()->SectionRect(Named().at(index)); }

private:
    const THeader* Header() const { return static_cast<const THeader*>(widget()); }
    // Maps accessible item numbers to section indexes: for the texts "Name", "" and "Size" it
    // gives 0 and 2, so item 1 is section 2.
    QList<int> Named() const {
        QList<int> named;
        const QStringList texts = Header()->Sections();
        for (int i = 0; i < texts.size(); ++i)
            if (!texts[i].isEmpty())
                named.append(i);
        return named;
    }
};

QAccessibleInterface* HeaderAccessible(const QString& key, QObject* object) {
    // Null leaves an object of any other class to the other factories.
    if (key == QLatin1String("THeader"))
        return new THeaderAccessible(static_cast<THeader*>(object));
    return nullptr;
}

} // namespace

THeader::THeader(QWidget* parent)
    : QWidget(parent) {
    InstallAccessibleFactory(HeaderAccessible);
    setAutoFillBackground(true);
    // Without tracking, Qt sends moves only while a button is down, and the resize cursor would
    // not appear on hovering.
    setMouseTracking(true);
}

void THeader::SetSections(const QStringList& texts) {
    FSections.clear();
    // A drag in progress ends here, because its index may not exist among the new sections.
    FDragSection = -1;
    for (const QString& text : texts)
        FSections.append(TSection{text});
    update();
}

QStringList THeader::Sections() const {
    QStringList texts;
    for (const TSection& section : FSections)
        texts.append(section.Text);
    return texts;
}

void THeader::SetSectionWidth(int index, int width) {
    if (index < 0 || index >= SectionCount())
        return;
    FSections[index].Width = std::max(width, 0);
    update();
}

int THeader::SectionWidth(int index) const {
    return index >= 0 && index < SectionCount() ? FSections[index].Width : 0;
}

QRect THeader::SectionRect(int index) const {
    if (index < 0 || index >= SectionCount())
        return {};
    return QRect(SectionLeft(index), 0, FSections[index].Width, height());
}

int THeader::SectionLeft(int index) const {
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += FSections[i].Width;
    return left;
}

int THeader::SectionEdgeAt(int x) const {
    int found = -1;
    // One more than the grip stands for nothing found. A distance of exactly 3 still passes the
    // test in the loop, which is why the return compares with EdgeGrip again.
    int nearest = EdgeGrip + 1;
    int edge = 0;
    for (int i = 0; i < SectionCount(); ++i) {
        edge += FSections[i].Width;
        const int distance = std::abs(x - edge);
        // With "<=" the later section wins a tie. For widths 50 and 0 both edges lie at 50, and a
        // press there takes section 1, so a section closed to nothing can be dragged open again.
        if (distance <= nearest) {
            nearest = distance;
            found = i;
        }
    }
    return nearest <= EdgeGrip ? found : -1;
}

void THeader::PaintSection(QPainter& painter, const QRect& rect, const QString& text) const {
    const QRect face =
        Frame3D(painter, rect, ColorToQColor(clBtnHighlight), ColorToQColor(clBtnShadow));
    if (face.isEmpty())
        return;
    painter.fillRect(face, ColorToQColor(clBtnFace));
    if (text.isEmpty())
        return;
    painter.setPen(ColorToQColor(clBtnText));
    painter.drawText(face.adjusted(TextMargin, 0, -TextMargin, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void THeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    int left = 0;
    for (const TSection& section : FSections) {
        if (section.Width > 0)
            PaintSection(painter, QRect(left, 0, section.Width, height()), section.Text);
        left += section.Width;
    }
    // The room right of the last section is a blank section, so the whole area is painted.
    if (left < width())
        PaintSection(painter, QRect(left, 0, width() - left, height()), QString());
}

void THeader::mousePressEvent(QMouseEvent* event) {
    const int section =
        event->button() == Qt::LeftButton ? SectionEdgeAt(event->position().toPoint().x()) : -1;
    if (section < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    FDragSection = section;
    FDragStartWidth = FSections[FDragSection].Width;
}

void THeader::mouseMoveEvent(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    if (FDragSection < 0) {
        if (SectionEdgeAt(x) >= 0)
            setCursor(Qt::SplitHCursor);
        else
            unsetCursor();
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The edge follows the pointer: for a section starting at 50, a pointer at x = 120 makes it 70
    // wide, and one left of 50 leaves it at 0.
    SetSectionWidth(FDragSection, x - SectionLeft(FDragSection));
}

void THeader::mouseReleaseEvent(QMouseEvent* event) {
    if (FDragSection < 0 || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The drag is cleared before the signal goes out, so a slot finds the header with no drag
    // going on.
    const int index = std::exchange(FDragSection, -1);
    SetSectionWidth(index, event->position().toPoint().x() - SectionLeft(index));
    if (FSections[index].Width != FDragStartWidth)
        Q_EMIT SectionResized(index, FSections[index].Width);
}
