// Small routines every part of the program shares: list values of the settings file, number and
// text conversions, POSIX paths and file attributes, bar-separated entries, the settings location.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Attributes.h"
#include "platform/ListItems.h"
#include "platform/Screen.h"

#include <QString>

#include <cstdint>

// The longest text that is shown; paths and setting values are never cut to it.
inline constexpr qsizetype MaxTextLength = 255;

// The first `length` characters of text, never splitting a surrogate pair.
QString CutText(const QString& text, qsizetype length = MaxTextLength);

// Plain decimal with an optional sign after every space is removed; any failure gives 0.
std::int32_t TextToInt(const QString& text);

// Deletes every space character (U+0020).
QString RemoveSpaces(const QString& text);

std::int32_t MinLong(std::int32_t a, std::int32_t b);
std::int32_t MaxLong(std::int32_t a, std::int32_t b);

// True when the text holds a "*" or a "?".
bool HasWildcard(const QString& text);

struct TBarSplit {
    QString First, Second, Third;
};

// Without a "|": First empty and Second all of s. Otherwise First is the text before the first
// bar and Second the rest; Third stays empty.
TBarSplit SplitAtBar(const QString& s);

// As SplitAtBar, but a second bar ends Second and Third takes everything after it.
TBarSplit SplitAtBars(const QString& s);

// The running program's full file name; empty when it cannot be had.
QString ProgramFileName();

// $XDG_CONFIG_HOME, else $HOME/.config; empty when neither is an absolute name.
QString GetConfigHome();

// $XDG_CONFIG_HOME/pellarix, else $HOME/.config/pellarix, else the program's own directory. Only
// names the directory; the settings writer creates it.
QString GetSettingsDir();

// PX.INI in GetSettingsDir().
QString GetSettingsFileName();
