// The label base: a windowless caption in a font, aligned, sized to its text, with an
// accelerator that moves the focus to another control.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Graphics.h"

#include <QString>
#include <QWidget>

class QMouseEvent;
class TFocusAccelerator;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TCustomLabel : public QWidget {
    Q_OBJECT
public:
    explicit TCustomLabel(QWidget* parent = nullptr);

    // Each setter below repaints and, with AutoSize on, sizes the label to its text again.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // Lines break between words at the label's width; with AutoSize the width stays and the
    // height follows.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // "&" marks the accelerator letter, and "&&" shows one "&".
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    // A right-aligned label that sizes itself keeps its right edge.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    // Without Transparent the label fills its area in Color first.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);

    // The control that the accelerator focuses; cleared when it is destroyed.
    QWidget* FocusControl() const;
    void SetFocusControl(QWidget* control);

Q_SIGNALS:
    // A left press and release both inside the label.
    void OnClick();
    void OnDblClick();
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    void OnMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);

protected:
    virtual void Paint(TCanvas& canvas);
    void PaintBackground(TCanvas& canvas);
    // The caption at its own place in the label's font, honouring WordWrap and ShowAccelChar.
    void PaintCaption(TCanvas& canvas);
    // The DrawText flag of Alignment.
    unsigned AlignmentFlag() const;
    // The caption as drawn: a carriage return, alone or before a line feed, breaks the line.
    QString LabelText() const;

    // The handling of the base control: each raises its On... signal.
    virtual void MouseDown(const QMouseEvent& event);
    virtual void MouseMove(const QMouseEvent& event);
    virtual void MouseUp(const QMouseEvent& event);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void DoDrawText(TCanvas& canvas, QRect& rect, unsigned flags) const;
    void Changed();
    void AdjustBounds();

    QString FCaption;
    TFont FFont;
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FShowAccelChar = true;
    bool FTransparent = false;
    TColor FColor = clBtnFace;
    bool FClicked = false;
    TFocusAccelerator* Accelerator;
};
