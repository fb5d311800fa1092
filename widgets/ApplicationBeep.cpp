// The display's beep through QApplication, as the sound service's last resort for a warning.
// SPDX-License-Identifier: MIT
#include "widgets/ApplicationBeep.h"

#include "platform/Sound.h"

#include <QApplication>

void UseApplicationBeep() {
    SetDisplayBeep([] {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::beep();
    });
}
