// The application object, which reports exceptions that escape an event handler and goes on.
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QString>

// The window title, the application name and the caption of the program's own messages.
inline const QString ProgramTitle = QStringLiteral("Pellarix Clock");

// Qt does not catch exceptions for us: one that leaves a handler would end the program.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    // The event is handled as by QApplication; an exception from it is shown through
    // ReportException and the event counts as not handled.
    bool notify(QObject* receiver, QEvent* event) override;
};
