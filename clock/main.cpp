// The program block: one instance, the application title, the clock window, the message loop.
#include "clock/Clock1.h"
#include "common/Application.h"
#include "common/Errors.h"
#include "platform/DateTime.h"
#include "platform/Help.h"
#include "platform/SingleInstance.h"
#include "platform/Startup.h"

int main(int argc, char* argv[]) {
    InstallStartupGuard("pxclock");
    PrepareDisplayPlatform();
    InitLocaleFormats();
    TApplication application(argc, argv);
    RemoveStartupGuard();

    TSingleInstance instance(QStringLiteral("pxclock"));
    if (instance.Claim() == irSecond)
        return 0;

    // Error messages keep the program's default title, taken before the display name is set.
    InitMessageCaption();
    QApplication::setApplicationDisplayName(QStringLiteral("Pellarix Clock"));
    QGuiApplication::setDesktopFileName(QStringLiteral("pxclock"));
    SetHelpFile(QStringLiteral("PXWIN.HLP"));

    TClockForm clockForm;
    ClockForm = &clockForm;
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, &clockForm, [&clockForm] {
        clockForm.showNormal();
        clockForm.raise();
        clockForm.activateWindow();
    });
    clockForm.show();
    return application.exec();
}
