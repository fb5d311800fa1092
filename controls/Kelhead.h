// The suite's header: it paints its whole area itself and never has its background erased.
// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/Header.h"

class TKelHeader : public THeader {
    Q_OBJECT
public:
    explicit TKelHeader(QWidget* parent = nullptr);
};
