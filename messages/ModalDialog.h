// The base of the program's dialogs, whose window close button gives Cancel, and the font and
// the push button with a glyph that they share.
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>

class QPushButton;

class TModalDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    // Escape and the window's close button give mrCancel rather than Rejected.
    void reject() override;
};

// The dialogs' own font, 12-pixel Arial.
QFont FormFont();

// A push button at place showing the glyph resource, with its background colour taken out.
QPushButton* GlyphButton(QWidget* parent, const QString& caption, const QRect& place,
                         const QString& glyph);
