// The display's beep through QApplication, as the sound service's last resort for a warning.
// SPDX-License-Identifier: MIT
#pragma once

// Called once the application object exists; the beep stays silent once it has gone.
void UseApplicationBeep();
