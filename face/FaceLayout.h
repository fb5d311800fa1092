// Where and how the clock face is drawn, as the settings have it.
// SPDX-License-Identifier: MIT
#pragma once

#include "settings/ClockSettings.h"

#include <QRect>
#include <QString>

#include <cstdint>

// Everything of the face but the time.
struct TFaceLayout {
    TScreenElements Elements;
    bool ShowDate = false;
    std::uint8_t Style = csAnalog;
    QRect Face;
    QRect Date;
    TFont TimeFont;
    TFont DateFont;
    QString DateText;
    bool operator==(const TFaceLayout&) const = default;
};

// The face that settings give, with the date shown as dateText where showDate says so: the
// clock shows the date as its settings say, the Preferences preview as its check box does.
TFaceLayout FaceLayout(const TClockSettings& settings, bool showDate, const QString& dateText);
