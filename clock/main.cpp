// The program block: one instance, the application title, the clock window, the message loop.
// SPDX-License-Identifier: MIT
#include "clock/Clock1.h"
#include "clock/Version.h"
#include "face/FaceImage.h"
#include "messages/Alert.h"
#include "messages/Application.h"
#include "messages/DialogHook.h"
#include "messages/Errors.h"
#include "platform/CommandLine.h"
#include "platform/DateTime.h"
#include "platform/Resources.h"
#include "platform/SingleInstance.h"
#include "platform/Startup.h"
#include "platform/TerminationSignals.h"
#include "platform/Translations.h"
#include "widgets/Help.h"
#include "widgets/MultiImage.h"

#include <QTimer>

int main(int argc, char* argv[]) {
    BlockTerminationSignals();
    // Help, version and mistakes on the command line need no display.
    TStartRequest request = srRaise;
    if (const std::optional<int> exitCode =
            RunCommandLine(argc, argv,
                           {QStringLiteral("pxclock"), ProgramTitle,
                            QString::fromLatin1(ReleaseVersion), QString::fromLatin1(ReleaseDate)},
                           request))
        return *exitCode;
    InstallStartupGuard("pxclock");
    PrepareDisplayPlatform();
    PrepareImageTransfer();
    InitLocaleFormats();
    TApplication application(argc, argv);
    RemoveStartupGuard();
    // Before any window or message is made, so that every text comes in the user's language.
    InstallTranslations(MessageLanguages(ProcessLanguageEnvironment()), TranslationDirs());

    TSingleInstance instance(QStringLiteral("pxclock"));
    if (instance.Claim(request) == irSecond)
        return 0;

    // Error messages keep the program's default title, taken before the display name is set.
    InitMessageCaption();
    // The application name, not the display name: Qt appends a display name to every window
    // title, and the dialogs' captions must read as they are given.
    QCoreApplication::setApplicationName(ProgramTitle);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pellarix.pxclock"));
    // Every window made after this carries the icon: the clock, its dialogs and the help.
    QApplication::setWindowIcon(ApplicationIcon());
    SetHelpFile(QStringLiteral("PXWIN.HLP"));
    CreateScreenPalette();
    // The imaging kit's messages are the clock's own, so they come in the balloon dialog too.
    SetKitMessageSink(
        [](const QString& text) { ShowAlert(QGuiApplication::applicationDisplayName(), text); });

    TClockForm clockForm;
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, &clockForm, BringProgramToFront);
    // Queued: the dialog's modal loop runs from the event loop, not inside the socket's handler.
    QObject::connect(&instance, &TSingleInstance::OpenRequested, &clockForm,
                     &TClockForm::OpenRequested, Qt::QueuedConnection);
    // The alert dialog is made for the first message and kept; until the window shows, on the
    // way to its first pixels, none is needed.
    KeepAlertDialog();
    // A logout or a kill during a start-up message closed the clock already.
    if (ApplicationTerminating())
        return 0;
    clockForm.show();
    if (request != srRaise)
        QTimer::singleShot(0, &clockForm,
                           [&clockForm, request] { clockForm.OpenRequested(request); });
    return application.exec();
}
