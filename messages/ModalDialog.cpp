// The dialog base's Cancel, the dialogs' font, the glyph push button and the controls' names.
// SPDX-License-Identifier: MIT
#include "messages/ModalDialog.h"

#include "messages/DialogHook.h"
#include "platform/Graphics.h"
#include "platform/Resources.h"
#include "widgets/SpeedButton.h"

#include <QPixmap>
#include <QPushButton>

// Ends a dialog with mrCancel from the one method through which QDialog passes both Escape and
// window closing, and supplies the font, glyph button and object names that dialogs share.
void TModalDialog::reject() {
    done(mrCancel);
}

QFont FormFont() {
    return TFont{QStringLiteral("Arial"), -12, 0, clBtnText}.ToQFont();
}

QPushButton* GlyphButton(QWidget* parent, const QString& caption, const QRect& place,
                         const QString& glyph) {
    // A parent given here owns the button and deletes it with its other children.
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    if (!glyph.isEmpty())
        SetButtonGlyph(*button, glyph);
    return button;
}

void NameControls(std::initializer_list<std::pair<QObject*, const char*>> controls) {
    for (const auto& [control, name] : controls)
        control->setObjectName(QLatin1String(name));
}
