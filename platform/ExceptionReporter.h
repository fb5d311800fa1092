// Where a control below messages/ hands an exception it caught, so the program's one reporter
// shows it; messages/ installs that reporter with the application object.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

// Called inside a catch block, with the exception being handled.
using TExceptionReporter = std::function<void()>;

void SetExceptionReporter(TExceptionReporter reporter);

// From a catch block: the installed reporter, or, with none, the exception passes on.
void ReportCaughtException();
