// The clock window's tick timer, found by its name as any control is, and the window's settings
// changed as the Preferences hand them back.
// SPDX-License-Identifier: MIT
#pragma once

#include "clock/Clock1.h"
#include "support/DialogDriver.h"

#include <QTimer>

#include <functional>

inline QTimer* TickTimer(const TClockForm& form) {
    return Control<QTimer>(form, "Timer1");
}

// The window's settings with change made to them, applied over its picture as it stands.
inline void ChangeSettings(TClockForm& form, const std::function<void(TClockSettings&)>& change) {
    TClockSettings settings = form.Settings();
    change(settings);
    form.ApplyPreferences(settings, form.Picture());
}
