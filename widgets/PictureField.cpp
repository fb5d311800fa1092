// The masked time entry field: the mask's rules, time text, and the overtype line edit.
// SPDX-License-Identifier: MIT
#include "widgets/PictureField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QValidator>

namespace {

// Keeps a time such as "01:05 PM" in a line edit that is always full: typing replaces characters
// and deleting puts the pad digit back. TPictureMask decides which places can change and what each
// takes; caret moves, typing and the validator all ask the one shared time mask. TimeToPicture and
// PictureToTime turn values into text and back. The mask checks only shape, so "99:99 PM" can
// stand in the field, and ShowValidity colours text that is no time after each change. The three
// offsets here must match the mask's layout.
constexpr qsizetype HourAt = 0;
constexpr qsizetype MinuteAt = 3;
constexpr qsizetype PeriodAt = 6;

bool IsAsciiDigit(QChar ch) {
    return ch >= u'0' && ch <= u'9';
}

// The caret as wide as a digit of the field's font. Qt asks for the width without naming the
// widget, so the style knows its field.
class TBlockCaretStyle : public QProxyStyle {
public:
    explicit TBlockCaretStyle(QWidget* field)
        : FField(field) {
        // setStyle does not take ownership, so the field is made the parent and deletes the style.
        setParent(field);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth)
            return FField->fontMetrics().horizontalAdvance(u'0');
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    QWidget* FField;
};

// Turns away every edit that does not leave the text in the mask's shape, whatever its way in.
class TPictureValidator : public QValidator {
public:
    TPictureValidator(const TPictureMask& mask, QObject* parent)
        : QValidator(parent)
        , FMask(mask) {}

    State validate(QString& input, int&) const override {
        return FMask.Fits(input) ? Acceptable : Invalid;
    }

private:
    // Held by reference, so the mask must outlive the validator; the shared time mask is a
    // function static.
    const TPictureMask& FMask;
};

} // namespace

TPictureMask::TPictureMask(QString mask, QChar padChar)
    : FMask(std::move(mask))
    , FPadChar(padChar) {}

bool TPictureMask::IsEditable(qsizetype pos) const {
    if (pos < 0 || pos >= Length())
        return false;
    const QChar ch = FMask.at(pos);
    return ch == u'h' || ch == u'm' || ch == u't';
}

// Gives pos itself when it is editable, and Length(), the caret place after the last character,
// when nothing editable follows. In "hh:mm tt", 2 gives 3.
qsizetype TPictureMask::NextEditable(qsizetype pos) const {
    pos = std::max<qsizetype>(pos, 0);
    while (pos < Length() && !IsEditable(pos))
        ++pos;
    return std::min(pos, Length());
}

// Looks strictly left of pos, so 3 gives 1 across the colon; -1 when nothing editable is there.
qsizetype TPictureMask::PreviousEditable(qsizetype pos) const {
    pos = std::min(pos, Length()) - 1;
    while (pos >= 0 && !IsEditable(pos))
        --pos;
    return pos;
}

// Gives the character to store, with period letters raised to upper case, or a null QChar as
// refusal.
QChar TPictureMask::Accepts(qsizetype pos, QChar ch) const {
    if (!IsEditable(pos))
        return {};
    if (FMask.at(pos) != u't')
        return IsAsciiDigit(ch) ? ch : QChar();
    const QChar letter = ch.toUpper();
    const bool firstLetter = pos == 0 || FMask.at(pos - 1) != u't';
    if (firstLetter)
        return letter == u'A' || letter == u'P' ? letter : QChar();
    return letter == u'M' ? letter : QChar();
}

bool TPictureMask::Fits(const QString& text) const {
    if (text.size() != Length())
        return false;
    for (qsizetype pos = 0; pos < Length(); ++pos) {
        const QChar ch = text.at(pos);
        // Accepts must return the character unchanged, so "pm" does not fit although typing it is
        // accepted. The pad character passes at any editable place, even for the letters, which
        // lets a blank text fit.
        if (!IsEditable(pos) ? ch != FMask.at(pos) : ch != FPadChar && Accepts(pos, ch) != ch)
            return false;
    }
    return true;
}

QString TPictureMask::Blank() const {
    QString blank = FMask;
    for (qsizetype pos = 0; pos < Length(); ++pos)
        if (IsEditable(pos))
            blank[pos] = FPadChar;
    return blank;
}

// Gives the next caret place, or -1 with text untouched when the character is refused or no
// editable place is left.
qsizetype TPictureMask::Overtype(QString& text, qsizetype pos, QChar ch) const {
    pos = NextEditable(pos);
    const QChar stored = Accepts(pos, ch);
    if (stored.isNull())
        return -1;
    text[pos] = stored;
    // A or P settles the second letter: p typed at 6 writes "PM" and the caret goes on to 8.
    if (FMask.at(pos) == u't' && stored != u'M' && IsEditable(pos + 1)) {
        text[pos + 1] = u'M';
        ++pos;
    }
    return NextEditable(pos + 1);
}

const TPictureMask& TimePictureMask() {
    static const TPictureMask mask(QStringLiteral("hh:mm tt"), u'0');
    return mask;
}

QString TimeToPicture(TDateTime value) {
    const TTimeParts time = DecodeTime(value);
    // Hours 0 and 12 both show as 12, and 13 shows as 01.
    const int hour = time.Hour % 12 == 0 ? 12 : time.Hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.Minute, 2, 10, QLatin1Char('0'))
        .arg(time.Hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

bool PictureToTime(const QString& text, TDateTime& value) {
    // Fits comes first so that the offsets below exist and hold what they should. The blank "00:00
    // 00" passes it but fails on hour 0. On failure value stays untouched.
    if (!TimePictureMask().Fits(text))
        return false;
    bool hourRead = false;
    bool minuteRead = false;
    const int hour = text.mid(HourAt, 2).toInt(&hourRead);
    const int minute = text.mid(MinuteAt, 2).toInt(&minuteRead);
    const QStringView period = QStringView(text).mid(PeriodAt, 2);
    const bool afternoon = period == u"PM";
    if (!hourRead || !minuteRead || hour < 1 || hour > 12 || minute > 59 ||
        (!afternoon && period != u"AM"))
        return false;
    // 12 counts as 0 of its half day: 12:30 AM becomes 0:30, and 12:30 PM becomes 0 + 12, so
    // 12:30.
    value = EncodeTime(hour % 12 + (afternoon ? 12 : 0), minute, 0);
    return true;
}

TOvcPictureField::TOvcPictureField(QWidget* parent)
    : QLineEdit(parent) {
    const TPictureMask& mask = TimePictureMask();
    setMaxLength(static_cast<int>(mask.Length()));
    setValidator(new TPictureValidator(mask, this));
    setStyle(new TBlockCaretStyle(this));
    // Keys arrive as key events, where the mask rules apply.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Cutting, deleting and inserting do not fit a field that is always full.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QLineEdit::textChanged, this, &TOvcPictureField::ShowValidity);
    // The blank has hour 00, which is no time, so a new field shows the error colours until it
    // holds a valid one.
    setText(mask.Blank());
    ShowValidity();
    FRestoreText = text();
    PutCaret(0);
}

void TOvcPictureField::SetAsDateTime(TDateTime value) {
    setText(TimeToPicture(value));
    FRestoreText = text();
    PutCaret(0);
}

// Text that is no time gives 0 rather than an error; IsValid tells the two apart.
TDateTime TOvcPictureField::AsDateTime() const {
    TDateTime value = 0;
    return PictureToTime(text(), value) ? value : 0;
}

bool TOvcPictureField::IsValid() const {
    TDateTime value = 0;
    return PictureToTime(text(), value);
}

void TOvcPictureField::ShowValidity() {
    if (IsValid()) {
        setPalette(QPalette());
        return;
    }
    QPalette error = palette();
    error.setColor(QPalette::Base, Qt::black);
    error.setColor(QPalette::Text, Qt::red);
    setPalette(error);
}

void TOvcPictureField::PutCaret(qsizetype pos) {
    deselect();
    setCursorPosition(static_cast<int>(pos));
}

// Stops at the first character refused and keeps those before it. From 0, "1230p" takes the caret
// to 1, 3, 4, 6 and 8 and gives "12:30 PM". The edits gather in a copy, so textChanged fires at
// most once.
void TOvcPictureField::TypeText(const QString& typed) {
    const TPictureMask& mask = TimePictureMask();
    QString edited = text();
    qsizetype pos = cursorPosition();
    for (const QChar ch : typed) {
        const qsizetype next = mask.Overtype(edited, pos, ch);
        if (next < 0)
            break;
        pos = next;
    }
    if (edited != text())
        setText(edited);
    // Comes after setText, which leaves the caret at the end.
    PutCaret(pos);
}

void TOvcPictureField::keyPressEvent(QKeyEvent* event) {
    const TPictureMask& mask = TimePictureMask();
    const qsizetype pos = cursorPosition();
    // setText clears the line edit's own undo history, so undo returns to FRestoreText, the text
    // kept at the last focus gain or SetAsDateTime.
    if (event->matches(QKeySequence::Undo)) {
        setText(FRestoreText);
        PutCaret(0);
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(text());
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        TypeText(QGuiApplication::clipboard()->text());
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        // PreviousEditable gives -1 at the start; the maximum then keeps the caret on the first
        // editable place.
        PutCaret(std::max<qsizetype>(mask.PreviousEditable(pos), mask.NextEditable(0)));
        return;
    case Qt::Key_Right:
        PutCaret(pos < mask.Length() ? mask.NextEditable(pos + 1) : pos);
        return;
    case Qt::Key_Home:
        PutCaret(mask.NextEditable(0));
        return;
    case Qt::Key_End:
        PutCaret(mask.Length());
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        const qsizetype cleared =
            event->key() == Qt::Key_Backspace ? mask.PreviousEditable(pos) : mask.NextEditable(pos);
        // Backspace at the start gives -1 and Delete at the end gives Length(); both stop here.
        if (!mask.IsEditable(cleared))
            return;
        QString edited = text();
        edited[cleared] = mask.PadChar();
        setText(edited);
        PutCaret(cleared);
        return;
    }
    default:
        break;
    }
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
        !(event->modifiers() & commands)) {
        TypeText(event->text());
        return;
    }
    // Enter, Escape and the rest belong to the dialog.
    event->ignore();
}

void TOvcPictureField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    FRestoreText = text();
    // Entered by the keyboard, the line edit selects everything; the field starts at the start.
    const Qt::FocusReason reason = event->reason();
    const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::ShortcutFocusReason;
    PutCaret(TimePictureMask().NextEditable(byKeyboard ? 0 : cursorPosition()));
}

void TOvcPictureField::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    // A click that lands before the colon or the space moves on to the next editable place: 2
    // becomes 3, 5 becomes 6.
    PutCaret(TimePictureMask().NextEditable(cursorPosition()));
}

// Dragging would select, and a double click selects a word; neither has a use here.
void TOvcPictureField::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void TOvcPictureField::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press counts as a plain click, so it places the caret and selects nothing.
    mousePressEvent(event);
}
