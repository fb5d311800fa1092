// The clock window: a borderless, stay-on-top window with an imitation title bar and a menu.
// SPDX-License-Identifier: MIT
#pragma once

#include "clock/WindowDrag.h"
#include "face/ClockFace.h"
#include "platform/SingleInstance.h"
#include "settings/ClockSettings.h"

#include <QWidget>

#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class TFaceArea;
class TKelImage;
class TKelSpeedButton;
class TPMultiImage;

// A label that is never shown: it only carries the date's caption.
struct TInvisibleLabel {
    QString Caption;
};

class TClockForm : public QWidget {
    Q_OBJECT

public:
    explicit TClockForm(QWidget* parent = nullptr);
    ~TClockForm() override;

    // Controls.
    QFrame* TitleBar = nullptr;
    QWidget* MenuPanel = nullptr;
    TKelSpeedButton* MenuButton = nullptr;
    QLabel* TitlePanel = nullptr;
    TInvisibleLabel DateLabel;
    // Over the face, for screen readers and the keyboard focus.
    TFaceArea* FaceArea = nullptr;
    TKelImage* DefaultImage = nullptr;
    TPMultiImage* OriginalImage = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* Settings1 = nullptr;
    QAction* SetAlarm1 = nullptr;
    QAction* TitleBar1 = nullptr;
    QAction* AlwaysonTop1 = nullptr;
    QAction* StartatLogin1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Contents1 = nullptr;
    QAction* SearchforHelpOn1 = nullptr;
    QAction* HowtoUseHelp1 = nullptr;
    QAction* UsingtheClock1 = nullptr;
    QAction* About1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Close2 = nullptr;

    TClockSettings Settings;
    bool BlinkOn = false;
    // The face over OriginalImage, composed straight into the window's buffer at the time of the
    // last tick.
    TFaceComposer Face;
    TDateTime TickTime = 0;

    bool TitleBarVisible() const;
    // Drag rules of the window, open to tests.
    const TWindowDrag& WindowDrag() const { return Drag; }
    bool StaysOnTop() const;
    void SetStaysOnTop(bool onTop);
    // Shows the face, or a part of it (in the face's device pixels), anew.
    void ShowClock();
    void ShowClock(const QRect& area);
    // What the time covers in the window's buffer, in the face's device pixels.
    QRect TimeShown() const { return Drawn; }
    // The face shown for an empty or refused background.
    QImage BuiltInPicture() const;
    // Opens the dialog that a start asked for, unless a dialog is open already (the start then
    // only brings that one to the front) or the clock is closing.
    void OpenRequested(TStartRequest request);

public Q_SLOTS:
    void TimerUpdate();
    void MenuButtonClick();
    void PopupMenuPopup();
    void Settings1Click();
    void SetAlarm1Click();
    void TitleBar1Click();
    void AlwaysonTop1Click();
    void StartatLogin1Click();
    void Contents1Click();
    void SearchforHelpOn1Click();
    void HowtoUseHelp1Click();
    void UsingtheClock1Click();
    void About1Click();
    void Close1Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void CreateTitleBar();
    void CreateMenu();
    void SetDefaults();
    // Places, styles and sizes the window as Settings says.
    void ApplyWindowSettings();
    void SetTitleBarColors(bool active);
    void ClockFormMouseDown(QMouseEvent* event);
    void StartWindowMove(QMouseEvent* event);
    void ClockFormMouseUp();
    // Hides the window and stops its clock while the dialog runs, then writes the settings
    // whatever the dialog's result and brings the clock back, unless the clock was closed
    // meanwhile (the program is ending).
    void RunDialogSequence(const std::function<void()>& runDialog);

    TWindowDrag Drag;
    bool Closed = false;
    QRect Drawn;
};

// Settings with the window's own state, as SaveSettings stores it.
TClockSettings CurrentSettings(const TClockForm& form);
// Writes CurrentSettings to the settings file.
void SaveClockSettings(const TClockForm& form);

// Sizes the window to the face picture and keeps the face and date rectangles on it.
void SizeClockWindow(TClockForm& form);
// The once-a-second refresh: the time read once, the date text, and the part of the face that
// changes shown anew.
void UpdateClock(TClockForm& form);
