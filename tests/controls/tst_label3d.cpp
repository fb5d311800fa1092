// Tests of the 3-D label: its three copies in pixels, the style and offset pairing, the mouse as
// a push button or passed on, and the label base's sizing, clicks and accelerator.
// SPDX-License-Identifier: MIT
#include "controls/Label3d.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Checks TLabel3D by drawing, by mouse and by keyboard. For painting, Render() takes the label's
// own pixels and Expected() redraws the same label from its properties with a TCanvas, and the two
// images must be equal bit for bit. For the mouse, rows of TMouseStep are sent straight to the
// label, and style and offset are compared after each step. The remaining tests cover the pairing
// of style and offset, sizing to the caption, and moving the focus by accelerator. Each test makes
// its own label, so no state passes between them.
constexpr QRgb Unpainted = qRgb(255, 0, 255);
// Differs from the white and black of the two copies and from both backgrounds, so the three
// layers of text can be told apart.
constexpr TColor TextColor = clBlue;
constexpr TColor Fill = clYellow;

// Pixels are compared as QRgb, so label colours have to pass through the same conversion as the
// canvas module offers.
QRgb Rgb(TColor color) {
    return ColorToQColor(color).rgb();
}

// Used both by the labels and by the canvas that measures them, so no text sizes need to be
// written down here.
TFont TitleFont() {
    TFont font;
    font.Name = QStringLiteral("MS Sans Serif");
    font.Height = -16;
    font.Style = fsBold;
    font.Color = TextColor;
    return font;
}

// The label painted at (0, 0) on an image of its size, pre-filled with Unpainted.
QImage Render(TCustomLabel& label) {
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Unpainted);
    // The empty flags leave out the window background that render() draws by default. Without
    // that, the magenta would be covered even where a transparent label paints nothing.
    label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Anything that is neither centred nor right-aligned counts as left.
unsigned AlignmentFlag(TAlignment alignment) {
    return alignment == taCenter ? DT_CENTER : alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
}

// What the rules put on the label, drawn by the canvas as the desktop draws text: first the white
// copy moved by -Offset, then the black copy moved by +Offset, both broken at words and with "&"
// as a mark, then the caption in its own place and flags.
QImage Expected(const TLabel3D& label, QRgb background) {
    // Both copies always break at words and read "&" as a mark, whatever the label's settings;
    // only the caption follows WordWrap and ShowAccelChar. The rows with an ampersand and with a
    // narrow label depend on this difference.
    const unsigned shadowFlags = AlignmentFlag(label.Alignment()) | DT_EXPANDTABS | DT_WORDBREAK;
    const unsigned captionFlags = AlignmentFlag(label.Alignment()) | DT_EXPANDTABS |
                                  (label.WordWrap() ? DT_WORDBREAK : 0u) |
                                  (label.ShowAccelChar() ? 0u : DT_NOPREFIX);
    // The sign carries the style. At 1 the white copy goes up and left and the black one down and
    // right; at -1 they change places.
    const int offset = label.Offset();
    QImage expected(label.size(), QImage::Format_RGB32);
    expected.fill(background);
    TCanvas canvas(expected);
    canvas.TextRendering = trDesktop;
    // With a filled brush, each text would cover the copies drawn before it.
    canvas.Brush.Style = bsClear;
    canvas.Font = label.Font();
    const auto draw = [&](TColor color, int shift, unsigned flags) {
        canvas.Font.Color = color;
        // A fresh rectangle for each copy, so that no shift or change made by DrawText carries
        // over to the next.
        QRect rect = label.rect().translated(shift, shift);
        canvas.DrawText(label.Caption(), rect, flags);
    };
    // The order matters where the texts overlap: black covers white, and the caption lies on top
    // of both.
    draw(clWhite, -offset, shadowFlags);
    draw(clBlack, offset, shadowFlags);
    draw(label.Font().Color, 0, captionFlags);
    return expected;
}

int Count(const QImage& image, QRgb color) {
    int count = 0;
    // Each comparison adds 0 or 1. The colour must include full alpha, as qRgb() gives it.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color;
    return count;
}

// Only words the failure message, since the images have already been compared as a whole. It reads
// expected at the coordinates of actual, so both need the same size.
QString FirstDifference(const QImage& actual, const QImage& expected) {
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel %1,%2 is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
    return QString();
}

// Delivers the event at once, so the caller can read the label's state on return. As the widget is
// addressed directly, pos may lie outside it, as in a drag that leaves the label with the button
// held.
void Send(QWidget& widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
          Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), button, buttons, modifiers);
    QApplication::sendEvent(&widget, &event);
}

// One mouse event and the style the label has after it.
struct TMouseStep {
    QEvent::Type Type;
    QPoint Pos;
    // The button whose state changes; NoButton for a move.
    Qt::MouseButton Button;
    // The buttons held after the event: a press includes its own button, a release no longer does.
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Modifiers;
    TLabelStyle Style;
};
using TMouseSteps = QList<TMouseStep>;

// A 60 x 20 button-label: the edges at x 60 and y 20 still count as inside.
constexpr QPoint In(5, 5);
// The last pixel is (59, 19), so this point is already outside rect(), and QRect::contains() would
// refuse it.
constexpr QPoint Edge(60, 20);
// The next column after Edge, and so the first x that counts as outside.
constexpr QPoint Right(61, 10);
constexpr QPoint Below(30, 21);
// On this side there is no extra pixel: x 0 is inside and x -1 is not.
constexpr QPoint Left(-1, 10);

// The same button is passed as the changed one and as the held one, which makes it the only button
// down.
TMouseStep Press(const QPoint& pos, TLabelStyle style, Qt::MouseButton button = Qt::LeftButton) {
    return {QEvent::MouseButtonPress, pos, button, button, Qt::NoModifier, style};
}

// Takes the full set of held buttons, so a row can also describe a move with two buttons or with
// none.
TMouseStep Drag(const QPoint& pos, TLabelStyle style, Qt::MouseButtons buttons = Qt::LeftButton,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {QEvent::MouseMove, pos, Qt::NoButton, buttons, modifiers, style};
}

TMouseStep Release(const QPoint& pos, TLabelStyle style, Qt::MouseButton button = Qt::LeftButton) {
    return {QEvent::MouseButtonRelease, pos, button, Qt::NoButton, Qt::NoModifier, style};
}

using TSetup = std::function<void(TLabel3D&)>;

} // namespace

// Test columns hold their values in a QVariant, which needs these types declared. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TMouseSteps)
Q_DECLARE_METATYPE(TSetup)
Q_DECLARE_METATYPE(TLabelStyle)
Q_DECLARE_METATYPE(TAlignment)

class TLabel3DTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The private slots run in this order, and each _data slot supplies the rows for its namesake.
    void InitialValues();
    void Paints_data();
    void Paints();
    void StyleFlipsOffset_data();
    void StyleFlipsOffset();
    void AsButtonRaisesFirst_data();
    void AsButtonRaisesFirst();
    void ButtonFollowsPointer_data();
    void ButtonFollowsPointer();
    void DisabledButtonDoesNotSink();
    void MousePassedOnWithoutAsButton();
    void AutoSize_data();
    void AutoSize();
    void AcceleratorMovesFocus_data();
    void AcceleratorMovesFocus();
};

void TLabel3DTest::InitialValues() {
    const TLabel3D label;
    // QCOMPARE wants the same type on both sides, hence the explicit 16-bit value.
    QCOMPARE(label.Offset(), std::int16_t(1));
    QCOMPARE(label.LabelStyle(), lsRaised);
    QCOMPARE(label.AsButton(), false);
    QCOMPARE(label.Transparent(), true);
    QCOMPARE(label.AutoSize(), true);
    QCOMPARE(label.ShowAccelChar(), true);
    QCOMPARE(label.WordWrap(), false);
    QCOMPARE(label.Alignment(), taLeftJustify);
    QCOMPARE(label.FocusControl(), nullptr);
}

void TLabel3DTest::Paints_data() {
    QTest::addColumn<TSetup>("setup");

    // The lambda is wrapped because a row value must have exactly the column's type, and a bare
    // lambda has a type of its own.
    QTest::newRow("new-label-raised-with-1-pixel-edges") << TSetup([](TLabel3D&) {});
    QTest::newRow("lowered-swaps-the-edges")
        << TSetup([](TLabel3D& l) { l.SetLabelStyle(lsLowered); });
    QTest::newRow("offset-3-moves-the-copies-further")
        << TSetup([](TLabel3D& l) { l.SetOffset(3); });
    // The caption shows "Pe&llarix" in full, while the copies drop the "&" and so run one
    // character shorter behind it.
    QTest::newRow("shadows-take-ampersand-as-mark-caption-shows-it") << TSetup([](TLabel3D& l) {
        l.SetShowAccelChar(false);
        l.SetCaption(QStringLiteral("Pe&llarix"));
    });
    // At 60 pixels the copies may go on to a second line while the caption stays on one. AutoSize
    // is off, or the label would grow to fit.
    QTest::newRow("shadows-break-words-caption-does-not") << TSetup([](TLabel3D& l) {
        l.SetAutoSize(false);
        l.resize(60, 40);
        l.SetCaption(QStringLiteral("Pellarix Clock"));
    });
    QTest::newRow("centred") << TSetup([](TLabel3D& l) {
        l.SetAutoSize(false);
        l.resize(150, 24);
        l.SetAlignment(taCenter);
    });
    QTest::newRow("right-aligned") << TSetup([](TLabel3D& l) {
        l.SetAutoSize(false);
        l.resize(150, 24);
        l.SetAlignment(taRightJustify);
    });
}

void TLabel3DTest::Paints() {
    QFETCH(TSetup, setup);

    TLabel3D label;
    label.SetFont(TitleFont());
    label.SetCaption(QStringLiteral("Clock"));
    // Runs after font and caption are set, so a row can replace either of them.
    setup(label);
    const QImage expected = Expected(label, Unpainted);
    // Guards the reference itself. If no text were drawn at all, two blank images would be equal
    // and the test would pass without showing anything.
    QVERIFY(Count(expected, qRgb(255, 255, 255)) > 0 && Count(expected, qRgb(0, 0, 0)) > 0);
    const QImage actual = Render(label);
    QVERIFY2(actual == expected, qPrintable(FirstDifference(actual, expected)));

    // Not transparent: the same copies over the label's colour.
    label.SetTransparent(false);
    // The same label is used again, so only the ground may change between the two renderings.
    label.SetColor(Fill);
    const QImage opaque = Render(label);
    const QImage expectedOpaque = Expected(label, Rgb(Fill));
    QVERIFY2(opaque == expectedOpaque, qPrintable(FirstDifference(opaque, expectedOpaque)));
}

void TLabel3DTest::StyleFlipsOffset_data() {
    QTest::addColumn<std::int16_t>("offset");
    QTest::addColumn<QList<TLabelStyle>>("styles");
    QTest::addColumn<std::int16_t>("expectedOffset");
    QTest::addColumn<TLabelStyle>("expectedStyle");

    using S = QList<TLabelStyle>;
    // The offset's sign follows the style, so lowering turns 1 into -1 and raising turns it back.
    QTest::newRow("lowered-turns-1-into-minus-1")
        << std::int16_t(1) << S{lsLowered} << std::int16_t(-1) << lsLowered;
    QTest::newRow("raised-again-gives-1")
        << std::int16_t(1) << S{lsLowered, lsRaised} << std::int16_t(1) << lsRaised;
    // The second call does not change the style and must not flip again, or the offset would
    // return to 1 while the label is still lowered.
    QTest::newRow("lowered-twice-changes-nothing-more")
        << std::int16_t(1) << S{lsLowered, lsLowered} << std::int16_t(-1) << lsLowered;
    QTest::newRow("raised-on-raised-changes-nothing")
        << std::int16_t(1) << S{lsRaised} << std::int16_t(1) << lsRaised;
    // Flipping keeps the distance: 4 becomes -4, not -1.
    QTest::newRow("any-offset-flips")
        << std::int16_t(4) << S{lsLowered} << std::int16_t(-4) << lsLowered;
}

void TLabel3DTest::StyleFlipsOffset() {
    QFETCH(std::int16_t, offset);
    QFETCH(QList<TLabelStyle>, styles);
    QFETCH(std::int16_t, expectedOffset);
    QFETCH(TLabelStyle, expectedStyle);

    TLabel3D label;
    // Set while the label is still raised, so the styles that follow act on this value.
    label.SetOffset(offset);
    for (TLabelStyle style : styles)
        label.SetLabelStyle(style);
    QCOMPARE(label.Offset(), expectedOffset);
    QCOMPARE(label.LabelStyle(), expectedStyle);
}

void TLabel3DTest::AsButtonRaisesFirst_data() {
    QTest::addColumn<TLabelStyle>("style");
    QTest::addColumn<bool>("asButton");
    QTest::addColumn<std::int16_t>("expectedOffset");
    QTest::addColumn<TLabelStyle>("expectedStyle");

    // A button rests raised, so switching AsButton on first brings a lowered label from -1 back to
    // 1.
    QTest::newRow("on-raises-a-lowered-label") << lsLowered << true << std::int16_t(1) << lsRaised;
    QTest::newRow("on-keeps-a-raised-label") << lsRaised << true << std::int16_t(1) << lsRaised;
    // Setting False where it is already False must not touch the style.
    QTest::newRow("staying-off-keeps-it-lowered")
        << lsLowered << false << std::int16_t(-1) << lsLowered;
}

void TLabel3DTest::AsButtonRaisesFirst() {
    QFETCH(TLabelStyle, style);
    QFETCH(bool, asButton);
    QFETCH(std::int16_t, expectedOffset);
    QFETCH(TLabelStyle, expectedStyle);

    TLabel3D label;
    label.SetLabelStyle(style);
    label.SetAsButton(asButton);
    QCOMPARE(label.AsButton(), asButton);
    QCOMPARE(label.Offset(), expectedOffset);
    QCOMPARE(label.LabelStyle(), expectedStyle);
}

void TLabel3DTest::ButtonFollowsPointer_data() {
    QTest::addColumn<TMouseSteps>("steps");
    QTest::addColumn<int>("clicks");

    const auto down = lsLowered;
    const auto up = lsRaised;
    QTest::newRow("press-drag-out-and-back-release-inside")
        << TMouseSteps{Press(In, down), Drag(Right, up), Drag(In, down), Release(In, up)} << 1;
    // The release at (60, 20) raises the label but gives no click: following the pointer includes
    // the edge, clicking does not.
    QTest::newRow("edges-count-as-inside")
        << TMouseSteps{Press(In, down), Drag(Edge, down), Drag(Right, up),  Drag({0, 0}, down),
                       Drag(Left, up),  Drag(Below, up),  Drag(Edge, down), Release(Edge, up)}
        << 0;
    // The drag has already raised the label, and the release outside must not flip it once more.
    QTest::newRow("release-outside-stays-raised")
        << TMouseSteps{Press(In, down), Drag(Below, up), Release(Below, up)} << 0;
    // With Shift held the move is ignored, so the label is still sunk when the button is released.
    // Being outside, that release does not raise it either, and it ends lowered.
    QTest::newRow("drag-with-a-key-held-is-not-followed")
        << TMouseSteps{Press(In, down), Drag(Right, down, Qt::LeftButton, Qt::ShiftModifier),
                       Release(Right, down)}
        << 0;
    QTest::newRow("drag-with-two-buttons-is-not-followed")
        << TMouseSteps{Press(In, down), Drag(Right, down, Qt::LeftButton | Qt::RightButton)} << 0;
    QTest::newRow("move-without-a-button-is-not-followed")
        << TMouseSteps{Drag(In, up, Qt::NoButton)} << 0;
    QTest::newRow("right-press-does-not-sink")
        << TMouseSteps{Press(In, up, Qt::RightButton), Release(In, up, Qt::RightButton)} << 0;
    // The release does not ask which button it was when raising the label, but a click needs the
    // left one.
    QTest::newRow("any-button-released-inside-raises")
        << TMouseSteps{Press(In, down), Release(In, up, Qt::RightButton)} << 0;
}

void TLabel3DTest::ButtonFollowsPointer() {
    QFETCH(TMouseSteps, steps);
    QFETCH(int, clicks);

    TLabel3D label;
    // Keeps the label at exactly 60 x 20, the size to which the named points refer.
    label.SetAutoSize(false);
    label.resize(60, 20);
    label.SetAsButton(true);
    QSignalSpy down(&label, &TCustomLabel::OnMouseDown);
    QSignalSpy move(&label, &TCustomLabel::OnMouseMove);
    QSignalSpy up(&label, &TCustomLabel::OnMouseUp);
    QSignalSpy click(&label, &TCustomLabel::OnClick);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const TMouseStep& step = steps[i];
        Send(label, step.Type, step.Pos, step.Button, step.Buttons, step.Modifiers);
        // The index in the message counts from 0 and names the step that failed within its row.
        QVERIFY2(label.LabelStyle() == step.Style, qPrintable(QStringLiteral("step %1").arg(i)));
        // Checked at each step, since style and offset must never drift apart during a drag.
        QCOMPARE(label.Offset(), std::int16_t(step.Style == lsLowered ? -1 : 1));
    }
    // A label used as a button handles these events itself and signals none of them; only OnClick
    // still gets out.
    QCOMPARE(down.count() + move.count() + up.count(), 0);
    QCOMPARE(click.count(), clicks);
}

void TLabel3DTest::DisabledButtonDoesNotSink() {
    TLabel3D label;
    label.SetCaption(QStringLiteral("Clock"));
    label.SetAsButton(true);
    label.setEnabled(false);
    // Sent directly to the disabled label. Neither the style nor the offset may react.
    Send(label, QEvent::MouseButtonPress, In, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(label.LabelStyle(), lsRaised);
    QCOMPARE(label.Offset(), std::int16_t(1));
}

void TLabel3DTest::MousePassedOnWithoutAsButton() {
    TLabel3D label;
    label.SetCaption(QStringLiteral("Clock"));
    QSignalSpy down(&label, &TCustomLabel::OnMouseDown);
    QSignalSpy move(&label, &TCustomLabel::OnMouseMove);
    QSignalSpy up(&label, &TCustomLabel::OnMouseUp);
    QSignalSpy click(&label, &TCustomLabel::OnClick);
    // Shift is held here only so that the modifiers passed with the signal can be checked.
    Send(label, QEvent::MouseButtonPress, In, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    Send(label, QEvent::MouseMove, In + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    Send(label, QEvent::MouseButtonRelease, In + QPoint(1, 0), Qt::LeftButton, Qt::NoButton);

    QCOMPARE(down.count(), 1);
    // The press signal carries the button, the modifiers and the position, in that order.
    QCOMPARE(down[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(down[0][1].value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));
    QCOMPARE(down[0][2].toPoint(), In);
    QCOMPARE(move.count(), 1);
    // The move signal begins with the set of held buttons instead of a single one.
    QCOMPARE(move[0][0].value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::LeftButton));
    QCOMPARE(up.count(), 1);
    QCOMPARE(up[0][2].toPoint(), In + QPoint(1, 0));
    QCOMPARE(click.count(), 1);
    // Without AsButton a press and release inside must leave the style alone.
    QCOMPARE(label.LabelStyle(), lsRaised);

    // A press that ends outside is no click.
    Send(label, QEvent::MouseButtonPress, In, Qt::LeftButton, Qt::LeftButton);
    // x equal to the width is one pixel past the last column, which is enough to prevent the
    // click.
    Send(label, QEvent::MouseButtonRelease, QPoint(label.width(), 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(click.count(), 1);
    // The release itself is still passed on, even though no click follows.
    QCOMPARE(up.count(), 2);
}

void TLabel3DTest::AutoSize_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<TAlignment>("alignment");
    QTest::addColumn<bool>("wordWrap");
    // The plain text whose size the label should have. It is measured without marks or carriage
    // returns, so the row states what the caption is supposed to amount to.
    QTest::addColumn<QString>("measured");
    QTest::addColumn<bool>("keepsWidth");

    QTest::newRow("fits-the-caption") << QStringLiteral("Pellarix Clock") << taLeftJustify << false
                                      << QStringLiteral("Pellarix Clock") << false;
    // An empty caption is measured as a blank, so the label keeps the height of one line and does
    // not vanish.
    QTest::newRow("empty-is-one-blank")
        << QString() << taLeftJustify << false << QStringLiteral(" ") << false;
    QTest::newRow("accelerator-mark-takes-no-room")
        << QStringLiteral("&About") << taLeftJustify << false << QStringLiteral("About") << false;
    QTest::newRow("two-lines") << QStringLiteral("one\ntwo") << taLeftJustify << false
                               << QStringLiteral("one\ntwo") << false;
    QTest::newRow("carriage-return-breaks") << QStringLiteral("one\rtwo") << taLeftJustify << false
                                            << QStringLiteral("one\ntwo") << false;
    // Treating the two characters as separate breaks would make the label three lines high.
    QTest::newRow("carriage-return-line-feed-is-one-break")
        << QStringLiteral("one\r\ntwo") << taLeftJustify << false << QStringLiteral("one\ntwo")
        << false;
    QTest::newRow("right-aligned-keeps-its-right-edge")
        << QStringLiteral("Clock") << taRightJustify << false << QStringLiteral("Clock") << false;
    QTest::newRow("word-wrap-keeps-the-width-and-breaks")
        << QStringLiteral("one two three four five six") << taLeftJustify << true
        << QStringLiteral("one two three four five six") << true;
}

void TLabel3DTest::AutoSize() {
    QFETCH(QString, caption);
    QFETCH(TAlignment, alignment);
    QFETCH(bool, wordWrap);
    QFETCH(QString, measured);
    QFETCH(bool, keepsWidth);

    QWidget parent;
    auto* label = new TLabel3D(&parent);
    // Off while the label is prepared, so that font, caption and wrapping leave the 80 x 5
    // geometry alone. Only the SetAutoSize(true) further down may resize it.
    label->SetAutoSize(false);
    label->setGeometry(100, 10, 80, 5);
    label->SetAlignment(alignment);
    label->SetWordWrap(wordWrap);
    label->SetFont(TitleFont());
    label->SetCaption(caption);
    QCOMPARE(label->size(), QSize(80, 5));
    label->SetAutoSize(true);

    // The canvas needs something to draw on, but only measures here, so one pixel is enough.
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas canvas(scratch);
    canvas.TextRendering = trDesktop;
    canvas.Font = TitleFont();
    // 1000 leaves the unwrapped texts room to take their natural width, while with wrapping the 80
    // pixels decide where lines break.
    QRect bounds(0, 0, keepsWidth ? 80 : 1000, 0);
    // DT_CALCRECT draws nothing and writes the needed size back into bounds.
    canvas.DrawText(measured, bounds, DT_CALCRECT | (wordWrap ? DT_WORDBREAK : 0u));
    QCOMPARE(label->size(), QSize(keepsWidth ? 80 : bounds.width(), bounds.height()));
    // The label began at x 100 with a width of 80, so its right edge is at 180. Aligned right, it
    // moves its left side to keep that edge.
    QCOMPARE(label->x(), alignment == taRightJustify ? 180 - label->width() : 100);
    QCOMPARE(label->y(), 10);
}

void TLabel3DTest::AcceleratorMovesFocus_data() {
    QTest::addColumn<bool>("showAccelChar");
    QTest::addColumn<bool>("labelEnabled");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("moves");

    QTest::newRow("accelerator-moves-focus") << true << true << int(Qt::Key_T) << true;
    QTest::newRow("other-letter") << true << true << int(Qt::Key_C) << false;
    // With ShowAccelChar off the "&" is ordinary text, so there is no accelerator to react to.
    QTest::newRow("accel-char-off") << false << true << int(Qt::Key_T) << false;
    QTest::newRow("label-disabled") << true << false << int(Qt::Key_T) << false;
}

void TLabel3DTest::AcceleratorMovesFocus() {
    QFETCH(bool, showAccelChar);
    QFETCH(bool, labelEnabled);
    QFETCH(int, key);
    QFETCH(bool, moves);

    QWidget window;
    auto* start = new QLineEdit(&window);
    auto* target = new QLineEdit(&window);
    target->move(0, 40);
    auto* label = new TLabel3D(&window);
    label->move(0, 80);
    label->SetCaption(QStringLiteral("&Title"));
    label->SetFocusControl(target);
    label->SetShowAccelChar(showAccelChar);
    label->setEnabled(labelEnabled);

    window.show();
    window.activateWindow();
    // Only an active window has a focus widget, so the test has to wait before it sets the focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    start->setFocus();
    // Makes sure that the focus begins at start; otherwise a row that expects no move could pass
    // by accident.
    QTRY_COMPARE(QApplication::focusWidget(), start);
    // Sent to the edit that has the focus, not to the label, which has to notice the shortcut from
    // elsewhere in the window.
    QTest::keyClick(start, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), moves ? target : start);

    // Deleting a child takes it out of its parent, so the window will not delete it again. The
    // label must forget the control as well, or FocusControl() would return a dangling pointer.
    delete target;
    QCOMPARE(label->FocusControl(), nullptr);
}

// Provides main() with the QApplication that the widgets, the focus and the sent events rely on.
QTEST_MAIN(TLabel3DTest)
#include "tst_label3d.moc"
