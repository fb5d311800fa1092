// The speech-balloon control: a caption inside a rounded body with a stem on one side.
// SPDX-License-Identifier: MIT
#include "messages/Balloon.h"

#include "widgets/AccessibleItems.h"
#include "widgets/FocusAccelerator.h"

#include <QPainter>

#include <array>

namespace {

// Right and bottom are exclusive, as the canvas takes them.
struct TBounds {
    int Left;
    int Top;
    int Right;
    int Bottom;
};

// Base1 is the upper or left end of the base and Base2 the lower or right one; Paint fills the
// triangle and then draws its erasing line from one to the other.
struct TStem {
    QPoint Tip;
    QPoint Base1;
    QPoint Base2;
};

// Takes the stem's strip off one side only. At 65 by 17 with a left stem of 12, the body runs from
// x 12 to 65 and keeps the full height. TextRect and Paint both call it, so the text margins are
// counted from the same body that is drawn.
TBounds BodyBounds(int width, int height, TBalloonStemPos stemPos, int stemSize) {
    TBounds body{0, 0, width, height};
    switch (stemPos) {
    case spLeft:
        body.Left = stemSize;
        break;
    case spTop:
        body.Top = stemSize;
        break;
    case spRight:
        body.Right = width - stemSize;
        break;
    case spBottom:
        body.Bottom = height - stemSize;
        break;
    }
    return body;
}

// The base lies on the body's outline, which on the right and at the bottom is one pixel inside
// the body's edge; the tip is on the control's own edge.
TStem StemPoints(int width, int height, TBalloonStemPos stemPos, int size, int halfWidth,
                 int offset) {
    // Only the coordinate along the stem's side is used, and the body spans the full control
    // there, so the control's middle is also the body's. Height 41 with offset 8 gives y 28, and a
    // half width of 4 puts the base at 24 to 32.
    const int midX = width / 2 + offset;
    const int midY = height / 2 + offset;
    switch (stemPos) {
    // Left is served by the return after the switch, which also gives a result for a value outside
    // the enum.
    case spLeft:
        break;
    case spTop:
        return {{midX, 0}, {midX - halfWidth, size}, {midX + halfWidth, size}};
    case spRight:
        // With width 65 and size 12 the body's exclusive right edge is 53, so the base goes to x
        // 52.
        return {{width, midY},
                {width - size - 1, midY - halfWidth},
                {width - size - 1, midY + halfWidth}};
    case spBottom:
        return {{midX, height},
                {midX - halfWidth, height - size - 1},
                {midX + halfWidth, height - size - 1}};
    }
    return {{0, midY}, {size, midY - halfWidth}, {size, midY + halfWidth}};
}

// Vertical flags are ignored, since Paint centres the text block itself. Centre is tested before
// right, and a value with neither falls back to left.
unsigned AlignmentFlag(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter)
        return DT_CENTER;
    if (alignment & Qt::AlignRight)
        return DT_RIGHT;
    return DT_LEFT;
}

} // namespace

namespace {

// The cast below relies on the key having matched; null for another class leaves that object to
// other factories.
QAccessibleInterface* BalloonAccessible(const QString& key, QObject* object) {
    if (key != QLatin1String("TBalloon"))
        return nullptr;
    auto* balloon = static_cast<TBalloon*>(object);
    return new TAccessibleCaption(balloon, QAccessible::StaticText, [balloon] {
        // The caption is read through the balloon on each call, so later changes are picked up.
        // The mark is stripped only while "&" acts as an accelerator; otherwise it is ordinary
        // text.
        return balloon->ShowAccelChar() ? WithoutMnemonic(balloon->Caption()) : balloon->Caption();
    });
}

} // namespace

TBalloon::TBalloon(QWidget* parent)
    : QWidget(parent)
    , Accelerator(new TFocusAccelerator(this)) {
    InstallAccessibleFactory(BalloonAccessible);
    Accelerator->SetActive(FShowAccelChar);
    // Nothing is measured here: FTextHeight stays 0, which makes the first paint measure.
    resize(DefaultWidth, DefaultHeight);
}

void TBalloon::SetCaption(const QString& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    MeasureTextHeight();
    Accelerator->SetCaption(FCaption);
    // This only schedules a paint, but the measuring is already done, so a caller can read
    // TextHeight right after setting the caption.
    update();
}

void TBalloon::SetFont(const TFont& value) {
    FFont = value;
    MeasureTextHeight();
    update();
}

void TBalloon::SetBackgroundColor(TColor value) {
    FBackgroundColor = value;
    update();
}

void TBalloon::SetCornerSize(int value) {
    FCornerSize = value;
    update();
}

// A left or right stem changes the text's width, yet nothing is measured here: TextHeight keeps
// its old value until the next paint notices the new width. The same holds for SetXOffset and
// SetStemPos.
void TBalloon::SetStemSize(int value) {
    FStemSize = value;
    update();
}

void TBalloon::SetStemWidth(int value) {
    FStemWidth = value;
    update();
}

void TBalloon::SetStemOffset(int value) {
    FStemOffset = value;
    update();
}

void TBalloon::SetXOffset(int value) {
    FXOffset = value;
    update();
}

void TBalloon::SetYOffset(int value) {
    FYOffset = value;
    update();
}

void TBalloon::SetStemPos(TBalloonStemPos value) {
    FStemPos = value;
    update();
}

void TBalloon::SetAlignment(Qt::Alignment value) {
    FAlignment = value;
    update();
}

void TBalloon::SetShowAccelChar(bool value) {
    FShowAccelChar = value;
    Accelerator->SetActive(value);
    update();
}

QWidget* TBalloon::FocusControl() const {
    return Accelerator->FocusControl();
}

void TBalloon::SetFocusControl(QWidget* control) {
    Accelerator->SetFocusControl(control);
}

// Measuring and painting share this method so that both use the same cut text, prefix rule and
// font. With DT_CALCRECT it draws nothing and sets rect to the size the text needs.
void TBalloon::DrawCaption(TCanvas& canvas, QRect& rect, unsigned flags) const {
    QString text = WithLineFeeds(FCaption.left(MaxCaptionLength));
    // An empty caption, or a bare accelerator mark, still measures as one line.
    if ((flags & DT_CALCRECT) && (text.isEmpty() || (FShowAccelChar && text == QLatin1String("&"))))
        text = QStringLiteral(" ");
    if (!FShowAccelChar)
        flags |= DT_NOPREFIX;
    canvas.Font = FFont;
    if (!isEnabled())
        canvas.Font.Color = clGrayText;
    canvas.DrawText(text, rect, flags);
}

// Measured at the width the text is broken to when it is drawn.
void TBalloon::MeasureTextHeight() {
    // Measuring needs a canvas but no room to draw, so one pixel is enough. The text rendering
    // must match paintEvent's, or the height could differ from what is painted.
    QImage screen(1, 1, QImage::Format_RGB32);
    TCanvas canvas(screen);
    canvas.TextRendering = trDesktop;
    FMeasuredWidth = TextRect().width();
    QRect rect(0, 0, FMeasuredWidth, 0);
    DrawCaption(canvas, rect, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
    FTextHeight = rect.height();
}

QRect TBalloon::TextRect() const {
    const TBounds body = BodyBounds(width(), height(), FStemPos, FStemSize);
    // QRect takes an inclusive bottom right corner, hence the - 1. With the default size and
    // margins, x runs from 12 + 5 = 17 to 65 - 5 - 1 = 59, a width of 43.
    return QRect(QPoint(body.Left + FXOffset, body.Top + FYOffset),
                 QPoint(body.Right - FXOffset - 1, body.Bottom - FYOffset - 1));
}

void TBalloon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TCanvas canvas(painter);
    canvas.TextRendering = trDesktop;
    Paint(canvas);
}

// Nothing outside the shape is painted: the parent's surface shows in the corners.
void TBalloon::Paint(TCanvas& canvas) {
    const TBounds body = BodyBounds(width(), height(), FStemPos, FStemSize);
    const TStem stem = StemPoints(width(), height(), FStemPos, FStemSize, FStemWidth, FStemOffset);

    canvas.Brush = TBrush{FBackgroundColor, bsSolid};
    canvas.Pen = TPen{};
    canvas.RoundRect(body.Left, body.Top, body.Right, body.Bottom, FCornerSize, FCornerSize);

    const std::array<QPoint, 3> triangle{stem.Tip, stem.Base1, stem.Base2};
    canvas.Polygon(triangle);
    // Erasing the body's outline across the stem's base joins stem and body into one shape.
    canvas.Pen.Color = FBackgroundColor;
    canvas.MoveTo(stem.Base1.x(), stem.Base1.y());
    canvas.LineTo(stem.Base2.x(), stem.Base2.y());

    canvas.Brush.Style = bsClear;
    QRect textRect = TextRect();
    // Line breaks depend on the width alone, so a change of height does not call for a new
    // measurement.
    if (FTextHeight == 0 || FMeasuredWidth != textRect.width())
        MeasureTextHeight();
    if (textRect.height() > FTextHeight) {
        // Centres the text block: top 8, height 25 and a text of 16 give 8 + 12 - 8 = 12. setTop
        // keeps the bottom edge and so changes the height, which is why setHeight follows. Text
        // that is too tall keeps the top margin.
        textRect.setTop(textRect.top() + textRect.height() / 2 - FTextHeight / 2);
        textRect.setHeight(FTextHeight);
    }
    DrawCaption(canvas, textRect, AlignmentFlag(FAlignment) | DT_EXPANDTABS | DT_WORDBREAK);
}
