// A row of raised section buttons with texts above a list; the user drags section edges.
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class THeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultSectionWidth = 50;
    // How far from a section's right edge a press still takes hold of it.
    static constexpr int EdgeGrip = 2;

    explicit THeader(QWidget* parent = nullptr);

    // Replaces all sections; each starts DefaultSectionWidth wide.
    void SetSections(const QStringList& texts);
    QStringList Sections() const;
    int SectionCount() const { return static_cast<int>(FSections.size()); }
    // Negative widths become 0; indexes out of range are ignored (and read as 0).
    void SetSectionWidth(int index, int width);
    int SectionWidth(int index) const;
    // The section whose right edge is nearest to x within EdgeGrip (the later one on a tie),
    // or -1.
    int SectionEdgeAt(int x) const;
    // Where the section lies in the header; empty out of range.
    QRect SectionRect(int index) const;

Q_SIGNALS:
    // The user released a dragged section edge, and the section's width had changed.
    void SectionResized(int index, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct TSection {
        QString Text;
        int Width = DefaultSectionWidth;
    };

    int SectionLeft(int index) const;
    void PaintSection(QPainter& painter, const QRect& rect, const QString& text) const;

    QList<TSection> FSections;
    int FDragSection = -1;
    int FDragStartWidth = 0;
};
