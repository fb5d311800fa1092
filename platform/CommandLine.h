// The program's command line: its own options, read before any display is opened, and Qt's.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/SingleInstance.h"

#include <QString>
#include <QStringList>

#include <optional>

struct TProgramInfo {
    QString Name;
    QString Title;
    QString Version;
    QString Date;
};

// What the arguments ask for. Qt's own options are left in place for Qt to take.
struct TCommandLine {
    // Empty when the program is to run; else it ends at once with this code.
    std::optional<int> ExitCode;
    QString Output;
    QString Error;
    // The values of Qt's -platform and -display options; null when not given.
    QString Platform;
    QString Display;
    // What the running clock, or this one once it runs, is to open.
    TStartRequest Request = srRaise;
};

// The arguments after the program name.
TCommandLine ParseCommandLine(const QStringList& arguments, const TProgramInfo& program);

// Parses argv and prints what it asks for. The values of -platform and -display are put in the
// place of QT_QPA_PLATFORM and DISPLAY, which Qt would override with them anyway, so that the
// start-up guards judge the display that Qt will open. Returns the exit code when the program
// is to end now; else request is what the arguments ask the clock to open.
std::optional<int> RunCommandLine(int argc, char* argv[], const TProgramInfo& program,
                                  TStartRequest& request);
