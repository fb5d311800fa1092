// Start-up guards: display platform choice and the no-display message handler.
// SPDX-License-Identifier: MIT
#include "platform/Startup.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <mutex>
#include <unistd.h>
#include <utility>

namespace {

// Guards the time before and during the making of the application object: it may choose the
// platform, ends the program when X11 has no display, and otherwise collects Qt's messages.
// GuardHandler copies each message into a list, since the context holds bare pointers that may not
// outlast the call. RemoveStartupGuard hands the list to the previous handler, or a fatal message
// does so earlier. InstallStartupGuard has to run before the application object is made and
// RemoveStartupGuard after it. GuardMutex covers the list and the previous handler, as messages
// can come from several threads.
struct THeldMessage {
    QtMsgType Type;
    QByteArray File;
    int Line;
    QByteArray Function;
    QByteArray Category;
    QString Text;
};

std::mutex GuardMutex;
// Null while no guard is installed, which RemoveStartupGuard relies on.
QtMessageHandler PreviousHandler = nullptr;
QList<THeldMessage> HeldMessages;
QByteArray ProgramName;

// The first platform Qt will try, without its options ("xcb" of "xcb:opt;offscreen").
QByteArray FirstPlatform() {
    // Splitting an empty value still gives one empty item, so first() has something to return.
    return qgetenv("QT_QPA_PLATFORM").split(';').first().split(':').first();
}

bool DisplayMissing() {
    // With DISPLAY set, whether it can be opened is left for Qt to find out. A list such as
    // "xcb;offscreen" is not equal to "xcb" and is left to Qt too.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    // Without a choice Qt goes for X11 unless a Wayland display is there.
    return platforms == "xcb" ||
           (platforms.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

[[noreturn]] void FailDisplay() {
    const QByteArray platform = FirstPlatform();
    const QByteArray display = qgetenv("DISPLAY");
    const char* program = ProgramName.constData();
    if (!platform.isEmpty() && platform != "xcb")
        std::fprintf(stderr, "%s: cannot start the display platform \"%s\"\n", program,
                     platform.constData());
    else if (display.isEmpty())
        std::fprintf(stderr, "%s: no display (DISPLAY is not set)\n", program);
    else
        std::fprintf(stderr, "%s: cannot open the display \"%s\"\n", program, display.constData());
    // Inside Qt's fatal path only _exit avoids the abort that follows the handler.
    ::_exit(1);
}

bool AboutFailedDisplay(const QString& text) {
    return text.contains(QLatin1String("could not connect to display")) ||
           text.contains(QLatin1String("Could not load the Qt platform plugin"));
}

const char* OrNull(const QByteArray& text) {
    // constData() of a null array points to an empty string, so without this test a missing file
    // name would reach the handler as "".
    return text.isNull() ? nullptr : text.constData();
}

void Pass(QtMessageHandler handler, const THeldMessage& message) {
    const QMessageLogContext context(OrNull(message.File), message.Line, OrNull(message.Function),
                                     OrNull(message.Category));
    handler(message.Type, context, message.Text);
}

void GuardHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Tested before the lock, as FailDisplay does not return; messages held so far are dropped
    // with the process.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin")))
        FailDisplay();
    const std::lock_guard lock(GuardMutex);
    if (type != QtFatalMsg) {
        HeldMessages.append({type, QByteArray(context.file), context.line,
                             QByteArray(context.function), QByteArray(context.category), text});
        return;
    }
    // Qt aborts once the handler returns from a fatal message, so what was held is passed on now,
    // in order and ahead of the fatal one.
    for (const THeldMessage& message : std::as_const(HeldMessages))
        Pass(PreviousHandler, message);
    HeldMessages.clear();
    PreviousHandler(type, context, text);
}

} // namespace

void PrepareDisplayPlatform() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    // Without DISPLAY the X11 platform could not connect, so the choice stays with Qt.
    if (wayland && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void PrepareImageTransfer() {
    // A variable that is set but empty counts as the user's value here, unlike in
    // PrepareDisplayPlatform.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

void InstallStartupGuard(const char* programName) {
    // Stored first because FailDisplay prints it.
    ProgramName = programName;
    if (DisplayMissing())
        FailDisplay();
    // Held while the handler is installed, so a message from another thread waits until
    // PreviousHandler is known.
    const std::lock_guard lock(GuardMutex);
    PreviousHandler = qInstallMessageHandler(GuardHandler);
}

void RemoveStartupGuard() {
    QtMessageHandler previous = nullptr;
    QList<THeldMessage> held;
    {
        const std::lock_guard lock(GuardMutex);
        // A second call, or one without a guard, does nothing.
        if (!PreviousHandler)
            return;
        qInstallMessageHandler(PreviousHandler);
        previous = std::exchange(PreviousHandler, nullptr);
        // Swapped out so that the messages are passed on after the lock is released.
        held.swap(HeldMessages);
    }
    for (const THeldMessage& message : std::as_const(held)) {
        if (!AboutFailedDisplay(message.Text))
            Pass(previous, message);
    }
}
