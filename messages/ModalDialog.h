// The base of the program's dialogs, whose window close button gives Cancel, and the font, the
// push button with a glyph and the naming of controls that they share.
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>

#include <initializer_list>
#include <utility>

class QObject;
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

// Names each control after the member that holds it, as a form designer does, so that findChild,
// style sheets and inspection tools reach it while the member stays private.
void NameControls(std::initializer_list<std::pair<QObject*, const char*>> controls);
