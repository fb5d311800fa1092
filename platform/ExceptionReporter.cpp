// The hook through which controls below messages/ report the exceptions they catch.
// SPDX-License-Identifier: MIT
#include "platform/ExceptionReporter.h"

namespace {

TExceptionReporter& Installed() {
    static TExceptionReporter reporter;
    return reporter;
}

} // namespace

void SetExceptionReporter(TExceptionReporter reporter) {
    Installed() = std::move(reporter);
}

void ReportCaughtException() {
    if (!Installed())
        throw;
    Installed()();
}
