// The masked time entry field: a picture mask, overtype editing with a block caret, error colours.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DateTime.h"

#include <QLineEdit>
#include <QString>

// The shape of a picture field's text, one mask character per position: "h" an hour digit, "m" a
// minute digit and "t" a letter of AM or PM are entered; anything else stands as it is.
class TPictureMask {
public:
    TPictureMask(QString mask, QChar padChar);

    const QString& Mask() const { return FMask; }
    QChar PadChar() const { return FPadChar; }
    qsizetype Length() const { return FMask.size(); }
    bool IsEditable(qsizetype pos) const;
    // The first editable position at or after pos; Length() when there is none.
    qsizetype NextEditable(qsizetype pos) const;
    // The last editable position before pos; -1 when there is none.
    qsizetype PreviousEditable(qsizetype pos) const;
    // ch as it is stored at pos (letters in upper case), or a null character when pos does not
    // take it.
    QChar Accepts(qsizetype pos, QChar ch) const;
    // The mask's length, every literal in place, and at each other position a character that
    // position takes or the pad character.
    bool Fits(const QString& text) const;
    // The literals with the pad character in every other position.
    QString Blank() const;

    // Overtypes ch at the first editable position at or after pos and returns the position after
    // it; an "A" or a "P" at the start of the letters fills in the "M" as well. Leaves text as it
    // is and returns -1 when there is no such position or it does not take ch.
    qsizetype Overtype(QString& text, qsizetype pos, QChar ch) const;

private:
    QString FMask;
    QChar FPadChar;
};

// The time field's mask, "hh:mm tt": hours 01 to 12, minutes, AM or PM.
const TPictureMask& TimePictureMask();
// The time of day of value, minutes cut, as the time mask shows it ("07:05 PM").
QString TimeToPicture(TDateTime value);
// False, leaving value alone, unless text is a whole valid time of the time mask.
bool PictureToTime(const QString& text, TDateTime& value);

// A time entry on the time mask. Typing overtypes the character under the block caret and
// steps over the literals; Backspace and Delete put the pad character back. A text that is not a
// valid time shows in red on black.
class TOvcPictureField : public QLineEdit {
    Q_OBJECT

public:
    explicit TOvcPictureField(QWidget* parent = nullptr);

    // Shows the time part of value.
    void SetAsDateTime(TDateTime value);
    // The time of day the field holds, or 0 (midnight) when it holds no valid time.
    TDateTime AsDateTime() const;
    bool IsValid() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void TypeText(const QString& typed);
    void PutCaret(qsizetype pos);
    void ShowValidity();

    // What Ctrl+Z brings back: the text as it was set or found on entering the field.
    QString FRestoreText;
};
