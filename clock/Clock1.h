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

    // The settings the window runs on. Its place, stay-on-top and title bar are the window's own
    // state; SaveClockSettings stores them from there.
    const TClockSettings& Settings() const { return FSettings; }
    // The face picture, at its logical size.
    const QImage& Picture() const;
    // Takes settings and picture as the Preferences' OK does: the window takes the picture's
    // size, keeps the face and the date on it and shows the face anew.
    void ApplyPreferences(const TClockSettings& settings, const QImage& picture);

    bool TitleBarVisible() const;
    // Drag rules of the window, open to tests.
    const TWindowDrag& WindowDrag() const { return Drag; }
    bool StaysOnTop() const;
    void SetStaysOnTop(bool onTop);
    // The face over the picture, as the last tick composed it, and the whole of it at the time
    // of that tick in a new image.
    const TFaceComposer& Face() const { return FFace; }
    QImage ShownFace() const;
    // The read-outs' colon blink, which each tick turns over.
    bool BlinkOn() const { return FBlinkOn; }
    // The date as the last tick read it.
    QString DateCaption() const { return DateLabel.Caption; }
    // Opens the dialog that a start asked for, unless a dialog is open already (the start then
    // only brings that one to the front) or the clock is closing.
    void OpenRequested(TStartRequest request);

public Q_SLOTS:
    // The once-a-second tick: the face shown at the time read once, the alarm tested.
    void TimerUpdate();
    // The system palette changed: the face picture is read again to it, without a message. A
    // file no longer usable gives the built-in picture and an empty Background. The window keeps
    // its size; the next tick draws the new picture.
    void PaletteChanged();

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
    // Places the window and sets stay-on-top and the title bar as the settings say.
    void ApplyWindowSettings();
    void SetTitleBarColors(bool active);
    // The face shown for an empty or refused background.
    QImage BuiltInPicture() const;
    // Sizes the window to the face picture and keeps the face and date rectangles on it.
    void SizeClockWindow();
    // The once-a-second refresh: the time read once, the date text, and the part of the face
    // that changes shown anew.
    void UpdateClock();
    // Shows the face, or a part of it (in the face's device pixels), anew.
    void ShowClock();
    void ShowClock(const QRect& area);
    void ClockFormMouseDown(QMouseEvent* event);
    void StartWindowMove(QMouseEvent* event);
    void ClockFormMouseUp();
    // Hides the window and stops its clock while the dialog runs, then writes the settings
    // whatever the dialog's result and brings the clock back, unless the clock was closed
    // meanwhile (the program is ending).
    void RunDialogSequence(const std::function<void()>& runDialog);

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

    // Controls; each has its name as its object name.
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

    TClockSettings FSettings;
    bool FBlinkOn = false;
    // The face over OriginalImage, composed straight into the window's buffer at the time of the
    // last tick.
    TFaceComposer FFace;
    TDateTime TickTime = 0;
    TWindowDrag Drag;
    bool Closed = false;
    // What the time covers in the window's buffer, in the face's device pixels.
    QRect Drawn;
};

// Writes the settings with the window's own state (its place, stay-on-top and title bar) to the
// settings file.
void SaveClockSettings(const TClockForm& form);
