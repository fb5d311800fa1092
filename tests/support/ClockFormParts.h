// The clock window's controls and its tick timer, found by their object names, and its settings
// changed as the Preferences hand them back.
// SPDX-License-Identifier: MIT
#pragma once

#include "clock/Clock1.h"

#include <QString>
#include <QTimer>

#include <functional>

template <typename T> T* FormPart(const TClockForm& form, const char* name) {
    return form.findChild<T*>(QLatin1String(name));
}

inline QTimer* TickTimer(const TClockForm& form) {
    return FormPart<QTimer>(form, "Timer1");
}

// The window's settings with change made to them, applied over its picture as it stands.
inline void ChangeSettings(TClockForm& form, const std::function<void(TClockSettings&)>& change) {
    TClockSettings settings = form.Settings();
    change(settings);
    form.ApplyPreferences(settings, form.Picture());
}
