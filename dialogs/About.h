// The About box: the program's title in raised letters, a picture, the version, the date, the
// credits and a block of information about the program.
// SPDX-License-Identifier: MIT
#pragma once

#include "messages/ModalDialog.h"

#include <QString>

class QFrame;
class QPlainTextEdit;
class QPushButton;
class TCustomLabel;
class TKelImage;
class TLabel3D;

class TAboutBox : public TModalDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 369;
    // 8 pixels under the OK button.
    static constexpr int ClientHeight = 244;

    explicit TAboutBox(QWidget* parent = nullptr);

    // The caption becomes "About " and the title, the version line "Version " and the version;
    // each text is cut to 255 characters.
    void SetTexts(const QString& title, const QString& version, const QString& date,
                  const QString& author);

private:
    TLabel3D* ProgramTitle;
    QFrame* Bevel1;
    TKelImage* KelImage1;
    TCustomLabel* ProgramVersion;
    TCustomLabel* ProgramDate;
    // Neither focused nor edited: it only shows the text.
    QPlainTextEdit* InfoMemo;
    TCustomLabel* ProgramAuthor;
    QPushButton* OkButton;
};

// Fills a new About box with the four texts, each cut to 255 characters, and shows it modally;
// the box is gone when this returns. Errors are reported, never thrown.
void ShowAbout(const QString& title, const QString& version, const QString& date,
               const QString& author);
