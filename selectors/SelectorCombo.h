// The selectors' location and filter combo box: owner-drawn captions, a drop-down below the box,
// and a choice that counts only when made with the mouse or confirmed with Enter.
// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>

class TSelectorCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TSelectorCombo(QWidget* parent = nullptr);
    void showPopup() override;

    // True after a key or the wheel changed the closed box: that entry is only in view, not
    // chosen, until Enter confirms it. Cleared when the box takes the focus or drops down.
    bool ChangedByKey() const { return FChangedByKey; }
    // Enter on the box: the entry in view is chosen, whatever changed it.
    void ConfirmChoice();

Q_SIGNALS:
    // An entry was picked in the drop-down, or confirmed; also an entry already in view.
    void Chosen();

protected:
    bool event(QEvent* event) override;

private:
    void Activated();

    bool FChangedByKey = false;
};
