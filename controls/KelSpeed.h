// The suite's speed button: repainted at once when enabled or disabled, never asking for its
// glyph's palette, and grouped with its siblings so that one of a group stays down.
// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/SpeedButton.h"

class TKelSpeedButton : public TSpeedButton {
    Q_OBJECT
public:
    explicit TKelSpeedButton(QWidget* parent = nullptr);

    // No palette, so a picture's palette in the same window stays in force.
    QList<QRgb> PaletteQuery() const override { return {}; }

    // Buttons of one parent with the same group index other than 0 form a group: putting one
    // down releases the others, and a click puts the clicked one down and leaves a down one down.
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int groupIndex);
    bool Down() const { return isChecked(); }
    void SetDown(bool down);

protected:
    void changeEvent(QEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    void ReleaseOthers();

    int FGroupIndex = 0;
};
