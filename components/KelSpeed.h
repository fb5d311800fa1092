// The suite's speed button: repainted at once when enabled or disabled, and never asking for
// its glyph's palette.
#pragma once

#include "platform/widgets/SpeedButton.h"

class TKelSpeedButton : public TSpeedButton {
    Q_OBJECT
public:
    explicit TKelSpeedButton(QWidget* parent = nullptr);

    // No palette, so a picture's palette in the same window stays in force.
    QList<QRgb> PaletteQuery() const override { return {}; }

protected:
    void changeEvent(QEvent* event) override;
};
