// The progress dialog of a drive-wide search, and the routines that show progress and ask to stop.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Progress.h"

#include <QDialog>
#include <QSize>
#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;
class TPanel;

inline constexpr std::int16_t SearchStopped = StoppedCode;

class TFileSearchProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFileSearchProgressDialog(QWidget* selector);

    // What the walk reports to and obeys: the dialog shows it, and stops or pauses it.
    TProgress& SearchProgress() { return FProgress; }
    // The files counted so far.
    std::int32_t FoundTotal() const { return FFoundTotal; }

    // A new search: not stopped, nothing found.
    void Restart();
    // See ReportSearchProgress.
    std::int16_t ReportProgress(std::int32_t count, const QString& text);

    // Escape asks as Stop does.
    void reject() override;

protected:
    // The window's close button asks too, and the dialog stays until the search ends.
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Asks "Do you want to stop the search?", the walk waiting meanwhile; Yes sets Stopped.
    void CancelButtonClick();
    // Centres the window with its frame on the screen, again whenever the frame's size changes:
    // a window manager tells the frame only once it has framed the dialog.
    void Centre();

    QLabel* Label1;
    // Right-aligned, so a path too long for it shows its end.
    TPanel* Location;
    TPanel* Panel5;
    TPanel* FoundCount;
    QPushButton* CancelButton;

    // The user has confirmed that the search shall stop.
    bool Stopped = false;
    std::int32_t FFoundTotal = 0;
    TProgress FProgress;
    QSize CentredFrame;
};

// The progress dialog while a search runs, else null.
extern TFileSearchProgressDialog* SearchProgressDialog;

// Makes the dialog when there is none (hidden until the first report), a transient window of
// selector that stays enabled while the selector is disabled; then clears Stopped and FoundTotal.
void BeginSearchProgress(QWidget* selector);
void EndSearchProgress();

// Called for each folder entered (count 0, text its path) and each file found (count 1, no
// text): counts, shows the folder and shows the dialog at the first report. The walk runs beside
// the event loop, so Stop is answered between reports. Returns 0 to go on, SearchStopped once
// the user confirmed Stop or the program is ending.
std::int16_t ReportSearchProgress(std::int32_t count, const QString& text);
