// The login switch: the desktop entry in the user's autostart folder that starts the clock when a
// desktop session begins.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// $XDG_CONFIG_HOME/autostart/pxclock.desktop; empty when there is no configuration home.
QString AutostartFileName();

// Whether the entry is there.
bool AutostartEnabled();

// The entry's text, running program.
QString AutostartEntry(const QString& program);

// Writes the entry running program, replacing one that is there, or removes it. Throws an
// Exception saying which file failed.
void SetAutostart(bool enabled, const QString& program);

// One argument of a desktop entry's Exec key, quoted where the entry's rules ask for it, with the
// escapes of the key's string value.
QString ExecArgument(const QString& argument);
