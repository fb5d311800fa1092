// The suite's speed button: repainted at once when enabled or disabled, and never asking for
// its glyph's palette.
#include "components/KelSpeed.h"

#include <QEvent>

TKelSpeedButton::TKelSpeedButton(QWidget* parent)
    : TSpeedButton(parent) {}

void TKelSpeedButton::changeEvent(QEvent* event) {
    TSpeedButton::changeEvent(event);
    // The disabled glyph shows before the caller goes on, not at the window's next paint.
    if (event->type() == QEvent::EnabledChange)
        repaint();
}
