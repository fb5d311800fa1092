// The Preferences dialog: the style, the element colours, the fonts, the background picture and
// the placement of the face and the date, with a live preview in which both are dragged.
// SPDX-License-Identifier: MIT
#pragma once

#include "face/ClockFace.h"
#include "face/PreviewGeometry.h"
#include "messages/ModalDialog.h"
#include "settings/ClockSettings.h"

#include <QImage>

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

// Works on a copy of the clock's settings, which Results hands back.
class TClockSetupDialog : public TModalDialog {
    Q_OBJECT

public:
    // Opens showing settings over picture, the clock's face; builtIn is the face of an empty
    // background.
    TClockSetupDialog(const TClockSettings& settings, const QImage& picture, const QImage& builtIn,
                      QWidget* parent = nullptr);

    // The results of OK: the edited settings and the picture the clock is to show.
    TClockSettings Results() const;
    QImage ResultPicture() const;

    // What the preview's mouse is doing: moving the face or the date, resizing the face, or none.
    TDragMode DragMode() const { return Drag.Mode; }
    // The number of the cursor the preview shows: 0 for the default, else a ScreenCursor number.
    int PreviewCursor() const { return FPreviewCursor; }
    // The face as the preview last drew it, without the frames.
    const QImage& RenderedFace() const { return PreviewFace.Picture(); }

private:
    void CreateControls();
    void FormCreate(const TClockSettings& settings, const QImage& picture);
    void SelectElement(int index);
    void SizePreview();
    QSize TextSize(const TFont& font, const QString& text);
    void SetPreviewCursor(int number);

    QRect FaceRect() const { return Settings.FaceRect(); }
    QRect DateRect() const { return Settings.DateRect(); }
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
    TPMultiImage* OriginalImage = nullptr;
    TPMultiImage* WorkingImage = nullptr;
    QFileDialog* OpenDialog = nullptr;
    QFontDialog* FontDialog = nullptr;
    QTimer* Timer1 = nullptr;

    // The edited copy. Its style is the one chosen in Appearance, the clock's own while no button
    // is checked; Background and ShowDate are read from their controls by Results.
    TClockSettings Settings;
    bool BlinkOn = false;
    // The running drag and where the pointer holds what it drags.
    TPreviewGrab Drag;
    QImage BuiltInPicture;
    int FPreviewCursor = 0;
    // The preview's face, kept from one drawing to the next.
    TFaceDrawing PreviewFace;
};

// Shows the Preferences dialog for settings over picture and, on OK, hands back the edited
// settings and the picture to show. True on OK. An exception is reported and changes nothing.
bool EditPreferences(TClockSettings& settings, QImage& picture, const QImage& builtIn);
