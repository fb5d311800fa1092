// The suite's speed button: repainted at once when enabled or disabled, never asking for its
// glyph's palette, and grouped with its siblings so that one of a group stays down.
// SPDX-License-Identifier: MIT
#include "controls/KelSpeed.h"

#include <QEvent>

TKelSpeedButton::TKelSpeedButton(QWidget* parent)
    : TSpeedButton(parent) {}

void TKelSpeedButton::SetGroupIndex(int groupIndex) {
    FGroupIndex = groupIndex;
    setCheckable(groupIndex != 0);
}

void TKelSpeedButton::SetDown(bool down) {
    if (FGroupIndex != 0)
        setChecked(down);
}

void TKelSpeedButton::changeEvent(QEvent* event) {
    TSpeedButton::changeEvent(event);
    // The disabled glyph shows before the caller goes on, not at the window's next paint.
    if (event->type() == QEvent::EnabledChange)
        repaint();
}

void TKelSpeedButton::checkStateSet() {
    TSpeedButton::checkStateSet();
    ReleaseOthers();
}

// A click changes the state without checkStateSet, hence the call from both.
void TKelSpeedButton::nextCheckState() {
    setChecked(true);
    ReleaseOthers();
}

void TKelSpeedButton::ReleaseOthers() {
    if (!isChecked() || !parentWidget())
        return;
    const auto siblings =
        parentWidget()->findChildren<TKelSpeedButton*>(Qt::FindDirectChildrenOnly);
    for (TKelSpeedButton* sibling : siblings)
        if (sibling != this && sibling->FGroupIndex == FGroupIndex)
            sibling->setChecked(false);
}
