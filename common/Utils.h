// Small routines every part of the program shares: list values of the settings file, number and
// text conversions, POSIX paths and file attributes, bar-separated entries, the settings location.
#pragma once

#include "platform/Screen.h"

#include <QString>

#include <cstdint>

// The longest text that is shown; paths and setting values are never cut to it.
inline constexpr qsizetype MaxTextLength = 255;

// The first `length` characters of text, never splitting a surrogate pair.
QString CutText(const QString& text, qsizetype length = MaxTextLength);

// The index-th item (from 1) of a list separated by runs of spaces and commas, where double quotes
// group characters and are dropped; defaultValue when that item is missing or empty.
QString GetListItem(const QString& list, std::uint8_t index, const QString& defaultValue);

// Plain decimal with an optional sign after every space is removed; any failure gives 0.
std::int32_t TextToInt(const QString& text);

// Deletes every space character (U+0020).
QString RemoveSpaces(const QString& text);

std::int32_t MinLong(std::int32_t a, std::int32_t b);
std::int32_t MaxLong(std::int32_t a, std::int32_t b);

// Digits grouped by commas in threes from the right; a negative value keeps its sign in front.
QString IntToThousands(qint64 value);

// The digits of |value| zero-filled to width; a negative value then has its first character
// replaced by "-", so -123 with width 3 gives "-23".
QString IntToZeroPadded(qint64 value, std::uint8_t width);

// name when dir is empty; otherwise dir and name with exactly one "/" added between them unless
// dir already ends with one.
QString JoinPath(const QString& dir, const QString& name);

// Everything before the last "/", keeping the root "/"; empty when there is no "/".
QString ExtractDir(const QString& path);

// True when the text holds a "*" or a "?".
bool HasWildcard(const QString& text);

inline constexpr std::uint8_t faReadOnly = 0x01;
inline constexpr std::uint8_t faHidden = 0x02;
inline constexpr std::uint8_t faSystem = 0x04;
inline constexpr std::uint8_t faDirectory = 0x10;
inline constexpr std::uint8_t faArchive = 0x20;

// The DOS-style attribute byte of an entry: directory, hidden for a name starting with "." (not
// "." and ".."), read-only when the user may not write it, system for anything neither a regular
// file nor a directory and for a broken symbolic link; archive is never set. A symbolic link takes
// the kind of its target. A missing entry gives 0, and *exists tells it apart from a plain file.
std::uint8_t FileAttributes(const QString& path, bool* exists = nullptr);

// The attribute byte of path when it names a directory, else 0.
std::uint16_t GetDirAttr(const QString& path);

// "R", "H", "S" and "A" for the read-only, hidden, system and archive bits, in that order.
QString AttrToLetters(std::uint8_t attr);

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

// $XDG_CONFIG_HOME/pellarix, else $HOME/.config/pellarix, else the program's own directory. Only
// names the directory; the settings writer creates it.
QString GetSettingsDir();

// PX.INI in GetSettingsDir().
QString GetSettingsFileName();
