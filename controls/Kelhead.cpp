// The suite's header: it paints its whole area itself and never has its background erased.
// SPDX-License-Identifier: MIT
#include "controls/Kelhead.h"

TKelHeader::TKelHeader(QWidget* parent)
    : THeader(parent) {
    // Erasing first makes the header flicker while a dialog is resized.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}
