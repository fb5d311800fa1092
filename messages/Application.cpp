// The application object that turns exceptions escaping event handlers into one error message.
// SPDX-License-Identifier: MIT
#include "messages/Application.h"

#include "messages/Errors.h"
#include "platform/ExceptionReporter.h"
#include "widgets/ApplicationBeep.h"

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
    SetExceptionReporter(ReportCurrentException);
    UseApplicationBeep();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
