// What the clock remembers: screen elements, styles, the settings value, defaults and the
// placement rules.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DateTime.h"
#include "platform/Graphics.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

struct TScreenElement {
    QString Name;
    TColor Color = clBlack;
    TColor Color2 = clBlack;
    std::int16_t ColorIndex = 0;
    std::int16_t ColorIndex2 = 0;

    bool operator==(const TScreenElement&) const = default;
};

inline constexpr int ElementCount = 5;
using TScreenElements = std::array<TScreenElement, ElementCount>;

enum TElementIndex { eiHourHand, eiMinuteHand, eiSecondHand, eiDigitDisplay, eiDateText };

enum TClockStyle : std::uint8_t { csAnalog = 0, csDigital = 1, csVCR = 2 };

inline constexpr int TitleBarHeight = 20;
inline constexpr QPoint DefaultWindowPos{53, 50};

// The widest read-out the time font is measured with; the trailing blank is a margin.
inline const QString TimeSampleText = QStringLiteral("88:88:88 PM ");

// The widest date that the locale's short date format writes in font: every digit is the font's
// widest, and month and weekday names are the widest ones; a trailing blank is the margin.
QString DateSampleText(const TFont& font);

// The five elements with their default colours and grid positions.
TScreenElements DefaultElements();

// An element's name as the list shows it, in the user's language; the stored name stays.
QString ScreenElementCaption(const QString& name);

// Arial 16 pixels bold, and Small Fonts 9 pixels, as the window was designed.
TFont DefaultTimeFont();
TFont DefaultDateFont();

// The face fills the picture less 6 pixels on each side, centred and square.
QRect DefaultFaceRect(int pictureWidth, int pictureHeight);
// The date sits at 3, 84 with the size of the sample date in the date font.
QRect DefaultDateRect(const TFont& dateFont);

inline constexpr std::uint8_t EveryDay = 0x7F;
inline constexpr std::int16_t MinSnoozeMinutes = 1;
inline constexpr std::int16_t MaxSnoozeMinutes = 60;
inline constexpr std::int16_t DefaultSnoozeMinutes = 10;

// Everything section "Clock" keeps. The face and date rectangles depend on the picture and the
// date font, so only DefaultClockSettings gives them their defaults.
struct TClockSettings {
    std::uint8_t ClockStyle = csAnalog;
    TScreenElements Elements = DefaultElements();
    QString Background;
    bool WindowsFileSelector = false;
    bool ShowDate = true;
    std::int16_t FaceLeft = 0;
    std::int16_t FaceTop = 0;
    std::int16_t FaceWidth = 0;
    std::int16_t FaceHeight = 0;
    std::int16_t DateLeft = 0;
    std::int16_t DateTop = 0;
    std::int16_t DateWidth = 0;
    std::int16_t DateHeight = 0;
    TFont TimeFont = DefaultTimeFont();
    TFont DateFont = DefaultDateFont();
    bool AlarmStatus = false;
    QString AlarmMessage = QStringLiteral("Time is up!");
    QString AlarmSound;
    TDateTime AlarmTriggeredOn = NeverDateTime;
    TDateTime AlarmTime = 0.5;
    // The days the alarm rings on, bit 0 Monday to bit 6 Sunday.
    std::uint8_t AlarmDays = EveryDay;
    std::int16_t SnoozeMinutes = DefaultSnoozeMinutes;
    // The local date and time at which a snoozed alarm rings again; never when none is snoozed.
    TDateTime SnoozedUntil = NeverDateTime;
    QPoint WindowPos = DefaultWindowPos;
    bool AlwaysOnTop = true;
    bool ShowTitleBar = true;

    QRect FaceRect() const { return QRect(FaceLeft, FaceTop, FaceWidth, FaceHeight); }
    QRect DateRect() const { return QRect(DateLeft, DateTop, DateWidth, DateHeight); }
    void SetFaceRect(const QRect& rect);
    void SetDateRect(const QRect& rect);
};

// The alarm's days as the settings file keeps them: English three-letter names parted by commas,
// Monday first. Every day is the whole week.
QString AlarmDaysToStr(std::uint8_t days);
// Names in any case, with blanks around them; unknown names are passed over. Empty text, or text
// that names no day, is every day.
std::uint8_t StrToAlarmDays(const QString& text);

// The defaults, with the face and the date placed on a picture of the given size.
TClockSettings DefaultClockSettings(const QSize& picture);

// Moves a span so that at least 10 pixels of it stay inside 0..extent; the length never changes.
std::int16_t KeepOnPicture(std::int16_t start, std::int16_t length, int extent);
