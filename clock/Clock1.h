// The clock window: a borderless, stay-on-top window with an imitation title bar and a menu.
#pragma once

#include "clock/ClockSettings.h"
#include "clock/WindowDrag.h"
#include "platform/DateTime.h"

#include <QWidget>

#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class TKelImage;
class TKelSpeedButton;
class TPMultiImage;

// A label that is never shown: it only carries a font and a caption.
struct TInvisibleLabel {
    QString Caption;
    TFont Font;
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
    TInvisibleLabel TimeLabel;
    TKelImage* DefaultImage = nullptr;
    TPMultiImage* OriginalImage = nullptr;
    TPMultiImage* WorkingImage = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* Settings1 = nullptr;
    QAction* SetAlarm1 = nullptr;
    QAction* TitleBar1 = nullptr;
    QAction* AlwaysonTop1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Contents1 = nullptr;
    QAction* SearchforHelpOn1 = nullptr;
    QAction* HowtoUseHelp1 = nullptr;
    QAction* UsingtheClock1 = nullptr;
    QAction* About1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Close2 = nullptr;

    // Settings.
    std::uint8_t ClockStyle = csAnalog;
    TScreenElements Elements = DefaultElements();
    QString Background;
    bool WindowsFileSelector = false;
    bool ShowDate = true;
    bool DragArmed = false;
    bool BlinkOn = false;
    std::int16_t FaceLeft = 0;
    std::int16_t FaceTop = 0;
    std::int16_t FaceWidth = 0;
    std::int16_t FaceHeight = 0;
    std::int16_t DateLeft = 0;
    std::int16_t DateTop = 0;
    std::int16_t DateWidth = 0;
    std::int16_t DateHeight = 0;
    bool AlarmStatus = false;
    QString AlarmMessage;
    QString AlarmSound;
    TDateTime AlarmTriggeredOn = NeverDateTime;
    TDateTime AlarmTime = 0.5;

    bool TitleBarVisible() const;
    bool StaysOnTop() const;
    void SetStaysOnTop(bool onTop);
    // Copies the working picture, or a part of it, to the window.
    void ShowClock();
    void ShowClock(const QRect& area);

public Q_SLOTS:
    void TimerUpdate();
    void MenuButtonClick();
    void PopupMenuPopup();
    void Settings1Click();
    void SetAlarm1Click();
    void TitleBar1Click();
    void AlwaysonTop1Click();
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
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void CreateTitleBar();
    void CreateMenu();
    void SetDefaults();
    void SetTitleBarColors(bool active);
    void ClockFormMouseDown(QMouseEvent* event);
    void StartWindowMove(QMouseEvent* event);
    void ClockFormMouseUp();
    // Hides the window and stops its clock while the dialog runs, then writes the settings
    // whatever the dialog's result and brings the clock back.
    void RunDialogSequence(const std::function<void()>& runDialog);

    TWindowDrag Drag;
};

extern TClockForm* ClockForm;

// Sizes the window to the face picture and keeps the face and date rectangles on it.
void SizeClockWindow(TClockForm& form);
// The once-a-second refresh: date text, the face drawn, and the changed part shown.
void UpdateClock(TClockForm& form);
