// The label base: a windowless caption in a font, aligned, sized to its text, with an
// accelerator that moves the focus to another control.
// SPDX-License-Identifier: MIT
#include "widgets/CustomLabel.h"

#include "widgets/AccessibleItems.h"
#include "widgets/FocusAccelerator.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Draws a text caption and measures it with the same routine, DoDrawText, so that size and picture
// agree. Setters that can change the text's extent go through Changed, which fits the bounds and
// then repaints; the others just repaint. Painting runs from paintEvent through the virtual Paint
// to the background and then the caption. The setters also keep the focus accelerator in step, and
// mouse events pass through virtual handlers that emit the signals. The screen-reader name is read
// from the label on each request, with the marks removed only while they count as marks.
QAccessibleInterface* CustomLabelAccessible(const QString& key, QObject* object) {
    if (key != QLatin1String("TCustomLabel"))
        return nullptr;
    auto* label = static_cast<TCustomLabel*>(object);
    return new TAccessibleCaption(label, QAccessible::StaticText, [label] {
        return label->ShowAccelChar() ? WithoutMnemonic(label->Caption()) : label->Caption();
    });
}

} // namespace

TCustomLabel::TCustomLabel(QWidget* parent)
    : QWidget(parent)
    , Accelerator(new TFocusAccelerator(this)) {
    InstallAccessibleFactory(CustomLabelAccessible);
    // A label hears the mouse pass over it, not only drags.
    setMouseTracking(true);
    // Fits the label while it is still empty, so it starts out one line high.
    Changed();
}

void TCustomLabel::SetCaption(const QString& value) {
    FCaption = value;
    // The accelerator gets the raw caption, ampersands included; setting FCaption alone would
    // leave it with the old text.
    Accelerator->SetCaption(value);
    Changed();
}

void TCustomLabel::SetFont(const TFont& value) {
    FFont = value;
    Changed();
}

void TCustomLabel::SetAutoSize(bool value) {
    FAutoSize = value;
    Changed();
}

void TCustomLabel::SetWordWrap(bool value) {
    FWordWrap = value;
    Changed();
}

void TCustomLabel::SetShowAccelChar(bool value) {
    FShowAccelChar = value;
    // An ampersand drawn as plain text marks no letter, so the accelerator follows the setting.
    Accelerator->SetActive(value);
    Changed();
}

// Alignment does not change the text's extent, so the bounds stay and a repaint is enough.
void TCustomLabel::SetAlignment(TAlignment value) {
    FAlignment = value;
    update();
}

void TCustomLabel::SetTransparent(bool value) {
    FTransparent = value;
    update();
}

void TCustomLabel::SetColor(TColor value) {
    FColor = value;
    update();
}

QWidget* TCustomLabel::FocusControl() const {
    return Accelerator->FocusControl();
}

void TCustomLabel::SetFocusControl(QWidget* control) {
    Accelerator->SetFocusControl(control);
}

void TCustomLabel::Changed() {
    AdjustBounds();
    update();
}

unsigned TCustomLabel::AlignmentFlag() const {
    switch (FAlignment) {
    case taLeftJustify:
        break;
    case taRightJustify:
        return DT_RIGHT;
    case taCenter:
        return DT_CENTER;
    }
    return DT_LEFT;
}

QString TCustomLabel::LabelText() const {
    return WithLineFeeds(FCaption);
}

void TCustomLabel::DoDrawText(TCanvas& canvas, QRect& rect, unsigned flags) const {
    QString text = LabelText();
    // An empty caption, or a bare accelerator mark, still measures as one line.
    if ((flags & DT_CALCRECT) && (text.isEmpty() || (FShowAccelChar && text == QLatin1String("&"))))
        text += QLatin1Char(' ');
    // DrawText would otherwise take "&" as a mark and leave it out; this applies to measuring too,
    // or the width would not fit the text drawn.
    if (!FShowAccelChar)
        flags |= DT_NOPREFIX;
    canvas.Font = FFont;
    // Measuring takes this way even when disabled, so rect gets one plain result and the label
    // keeps its size when it is disabled.
    if (isEnabled() || (flags & DT_CALCRECT)) {
        canvas.DrawText(text, rect, flags);
        return;
    }
    // Disabled: engraved, a highlight copy one pixel down and right under the shadow.
    QRect highlight = rect.translated(1, 1);
    canvas.Font.Color = clBtnHighlight;
    canvas.DrawText(text, highlight, flags);
    // The shadow goes last, to lie over the highlight where the two overlap.
    canvas.Font.Color = clBtnShadow;
    canvas.DrawText(text, rect, flags);
}

void TCustomLabel::AdjustBounds() {
    if (!FAutoSize)
        return;
    // Measuring happens outside a paint event and needs some canvas; nothing is drawn on it, so
    // one pixel will do.
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas canvas(scratch);
    // The same rendering as in paintEvent, or the measured size could differ from the drawn one.
    canvas.TextRendering = trDesktop;
    // The present width goes in as the limit at which DT_WORDBREAK breaks lines.
    QRect bounds(0, 0, width(), height());
    DoDrawText(canvas, bounds, DT_EXPANDTABS | DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0u));
    int left = x();
    if (FAlignment == taRightJustify)
        left += width() - bounds.width();
    setGeometry(left, y(), bounds.width(), bounds.height());
}

void TCustomLabel::Paint(TCanvas& canvas) {
    PaintBackground(canvas);
    PaintCaption(canvas);
}

void TCustomLabel::PaintBackground(TCanvas& canvas) {
    if (FTransparent)
        return;
    canvas.Brush = TBrush{FColor, bsSolid};
    canvas.FillRect(rect());
}

void TCustomLabel::PaintCaption(TCanvas& canvas) {
    canvas.Brush.Style = bsClear;
    QRect bounds = rect();
    // The tab and wrap flags must match those in AdjustBounds, so that lines break where they were
    // measured.
    DoDrawText(canvas, bounds, DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0u) | AlignmentFlag());
}

void TCustomLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TCanvas canvas(painter);
    canvas.TextRendering = trDesktop;
    Paint(canvas);
}

void TCustomLabel::MouseDown(const QMouseEvent& event) {
    Q_EMIT OnMouseDown(event.button(), event.modifiers(), event.position().toPoint());
}

void TCustomLabel::MouseMove(const QMouseEvent& event) {
    Q_EMIT OnMouseMove(event.buttons(), event.modifiers(), event.position().toPoint());
}

void TCustomLabel::MouseUp(const QMouseEvent& event) {
    Q_EMIT OnMouseUp(event.button(), event.modifiers(), event.position().toPoint());
}

void TCustomLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        FClicked = true;
    MouseDown(*event);
}

void TCustomLabel::mouseMoveEvent(QMouseEvent* event) {
    MouseMove(*event);
}

// The click comes before the release's own handling, and only for a press that began here.
void TCustomLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && FClicked) {
        // Cleared also when the release falls outside, so an old press cannot turn a later release
        // into a click.
        FClicked = false;
        if (rect().contains(event->position().toPoint()))
            Q_EMIT OnClick();
    }
    MouseUp(*event);
}

// The second press of a double click is a press too, but its release is no second click.
void TCustomLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // FClicked is not set here, so a double click raises OnMouseDown, OnClick, OnMouseUp,
    // OnDblClick, OnMouseDown, OnMouseUp.
    if (event->button() == Qt::LeftButton)
        Q_EMIT OnDblClick();
    MouseDown(*event);
}
