// The program block: one instance, the application title, the clock window, the message loop.
#include "clock/Clock1.h"
#include "platform/DateTime.h"
#include "platform/Help.h"
#include "platform/SingleInstance.h"
#include "platform/Startup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    InstallStartupGuard("pxclock");
    PrepareDisplayPlatform();
    InitLocaleFormats();
    QApplication application(argc, argv);
    RemoveStartupGuard();

    TSingleInstance instance(QStringLiteral("pxclock"));
    if (instance.Claim() == irSecond)
        return 0;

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
