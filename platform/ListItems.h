// Items of blank- or comma-separated lists, and number texts: the routines that every layer
// shares.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

// The index-th item (from 1) of a list separated by runs of spaces and commas, where double quotes
// group characters and are dropped; defaultValue when that item is missing or empty.
QString GetListItem(const QString& list, std::uint8_t index, const QString& defaultValue);

// Digits grouped by commas in threes from the right; a negative value keeps its sign in front.
QString IntToThousands(qint64 value);

// The digits of |value| zero-filled to width; a negative value then has its first character
// replaced by "-", so -123 with width 3 gives "-23".
QString IntToZeroPadded(qint64 value, std::uint8_t width);
