// What a screen reader hears of the selectors' drop-down lists: captions, never the values behind.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QComboBox;

// The caption of a "caption|value" entry: the text before its first bar.
QString EntryCaption(const QString& entry);

// The combo's items carry their captions for screen readers, now and as they are added or change.
void ShowCaptionsToScreenReaders(QComboBox* combo);
