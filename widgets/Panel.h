// A panel with bevels, a border and a caption, and the layout of controls by their alignment.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Graphics.h"
#include "widgets/CustomLabel.h"

#include <QString>
#include <QWidget>

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TBevelCut { bvNone, bvLowered, bvRaised };
enum TPanelBorder { pbNone, pbSingle };

// The alignment of a control within its parent; setting it lays the parent out again, as does
// showing or hiding an aligned control and resizing its parent.
void SetAlign(QWidget* control, TAlign align);
TAlign GetAlign(const QWidget* control);

// Lays out the aligned controls of container that are not hidden, in the order they were made:
// those aligned top from the top down, bottom from the bottom up, then left, right, and the
// client ones in what is left. A top or bottom control keeps its height, a left or right one its
// width. A panel lays out within its bevels and border, any other widget within its rectangle.
// Call it after resizing an aligned control of a window that is not shown yet.
void Realign(QWidget* container);

class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    TBevelCut BevelOuter = bvRaised;
    TBevelCut BevelInner = bvNone;
    int BevelWidth = 1;
    int BorderWidth = 0;
    TPanelBorder BorderStyle = pbNone;
    TColor Color = clBtnFace;
    TAlignment Alignment = taCenter;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

    // The area inside the border and the bevels, where aligned controls go.
    QRect ClientRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FCaption;
};
