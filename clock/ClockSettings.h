// What the clock remembers: screen elements, styles, defaults and the placement rules.
#pragma once

#include "platform/Graphics.h"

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
};

inline constexpr int ElementCount = 5;
using TScreenElements = std::array<TScreenElement, ElementCount>;

enum TElementIndex { eiHourHand, eiMinuteHand, eiSecondHand, eiDigitDisplay, eiDateText };

enum TClockStyle : std::uint8_t { csAnalog = 0, csDigital = 1, csVCR = 2 };

// The five elements with their default colours and grid positions.
TScreenElements DefaultElements();

// Arial 16 pixels bold, and Small Fonts 9 pixels, as the window was designed.
TFont DefaultTimeFont();
TFont DefaultDateFont();

// The face fills the picture less 6 pixels on each side, centred and square.
QRect DefaultFaceRect(int pictureWidth, int pictureHeight);
// The date sits at 3, 84 with the size of a sample date in the date font.
QRect DefaultDateRect(const TFont& dateFont);

// Moves a span so that at least 10 pixels of it stay inside 0..extent; the length never changes.
std::int16_t KeepOnPicture(std::int16_t start, std::int16_t length, int extent);

inline constexpr int TitleBarHeight = 20;
inline constexpr QPoint DefaultWindowPos{53, 50};
