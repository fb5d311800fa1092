// The clock face's layout from the settings.
// SPDX-License-Identifier: MIT
#include "face/FaceLayout.h"

TFaceLayout FaceLayout(const TClockSettings& settings, bool showDate, const QString& dateText) {
    return {settings.Elements,   showDate,          settings.ClockStyle, settings.FaceRect(),
            settings.DateRect(), settings.TimeFont, settings.DateFont,   dateText};
}
