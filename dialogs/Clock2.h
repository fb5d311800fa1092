// The Preferences dialog: the style, the element colours, the fonts, the background picture and
// the placement of the face and the date, with a live preview in which both are dragged.
#pragma once

#include "clock/Clock1.h"
#include "dialogs/PreviewGeometry.h"

#include <QDialog>

#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QFileDialog;
class QFontDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMouseEvent;
class QPushButton;
class QScrollArea;
class QTimer;
class TCanvas;
class TColorGrid;
class TKelSpeedButton;
class TPMultiImage;
class TPaintBox;

// Works on copies of the clock's settings; nothing reaches the clock before CopyToClock.
class TClockSetupDialog : public QDialog {
    Q_OBJECT

public:
    // Opens showing the clock's current settings.
    explicit TClockSetupDialog(TClockForm& clock, QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    QListWidget* ElementList = nullptr;
    QLabel* Label1 = nullptr;
    TColorGrid* ColorGrid = nullptr;
    QPushButton* FontButton = nullptr;
    QCheckBox* ShowDateCheckBox = nullptr;
    QGroupBox* Appearance = nullptr;
    // The style's buttons, with the style's number as their id.
    QButtonGroup* AppearanceButtons = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* FileName = nullptr;
    TKelSpeedButton* BrowseButton = nullptr;
    QCheckBox* DefBknd = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QScrollArea* ScrollBox = nullptr;
    TPaintBox* ClockPreview = nullptr;
    QPushButton* CenterButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;
    TInvisibleLabel TimeLabel;
    TInvisibleLabel DateLabel;
    TPMultiImage* OriginalImage = nullptr;
    TPMultiImage* WorkingImage = nullptr;
    QFileDialog* OpenDialog = nullptr;
    QFontDialog* FontDialog = nullptr;
    QTimer* Timer1 = nullptr;

    TScreenElements Elements;
    // The style chosen in Appearance; the clock's own value while no button is checked.
    std::uint8_t ClockStyle = csAnalog;
    std::int16_t FaceLeft = 0;
    std::int16_t FaceTop = 0;
    std::int16_t FaceWidth = 0;
    std::int16_t FaceHeight = 0;
    std::int16_t DateLeft = 0;
    std::int16_t DateTop = 0;
    std::int16_t DateWidth = 0;
    std::int16_t DateHeight = 0;
    bool BlinkOn = false;
    TDragMode DragMode = dmNone;
    std::int16_t DragDX = 0;
    std::int16_t DragDY = 0;

    QRect FaceRect() const;
    QRect DateRect() const;
    // The number of the cursor the preview shows: 0 for the default, else a ScreenCursor number.
    int PreviewCursor() const { return FPreviewCursor; }

    // The results of OK, in the clock's order of fields; then the clock sizes itself and redraws.
    void CopyToClock();

    void RedrawPreview();
    void DrawFaceFrame(TCanvas& canvas);
    void DrawDateFrame(TCanvas& canvas);
    void KeepRectsVisible();
    // Loads name (empty for the built-in face) into the preview with the timer stopped; a
    // refused file is reported and leaves the built-in face and an empty FileName.
    void LoadPreviewBackground(QString name);

    void ElementListClick();
    void ColorGridChange();
    void FontButtonClick();
    void AppearanceClick();
    void ShowDateCheckBoxClick();
    void DefBkndClick();
    void BrowseButtonClick();
    void CenterButtonClick();
    void HelpButtonClick();
    void Timer1Timer();
    void ClockPreviewMouseDown(QMouseEvent* event);
    void ClockPreviewMouseMove(QMouseEvent* event);
    void ClockPreviewMouseUp(QMouseEvent* event);

    // The window's close button gives Cancel.
    void reject() override;

private:
    void CreateControls();
    void FormCreate();
    void SelectElement(int index);
    void SetFaceRect(const QRect& rect);
    void SetDateRect(const QRect& rect);
    void SizePreview();
    QSize TextSize(const TFont& font, const QString& text);
    void SetPreviewCursor(int number);

    TClockForm& Clock;
    int FPreviewCursor = 0;
};

// Shows the Preferences dialog for the clock and, on OK, gives the clock its results. An
// exception is reported; what was not yet copied to the clock stays as it was.
void EditPreferences(TClockForm& clock);
