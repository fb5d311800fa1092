// The image selector, which picks a picture and can show it, and SelectImage.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Progress.h"
#include "selectors/SelectorShell.h"

#include <exception>

class QScrollArea;
class TGauge;
class TPMultiImage;

// The extensions offered to the imaging kit, as one text that an extension is looked for in.
inline constexpr char PreviewExtensions[] =
    ".BMP.ICO.WMF.PCX.ST.JPG.PNG.TIF.JPEG.JFIF.TIFF.WEBP.GIF";

// The extension of path, from its last "." after the last "/", in upper case, is not empty and
// occurs somewhere in PreviewExtensions: so ".B", ".PN" and ".JPE" pass, ".SVG" does not.
bool HasPreviewExtension(const QString& path);

class TImageSelectorDialog : public TSelectorDialog {
    Q_OBJECT
public:
    explicit TImageSelectorDialog(QWidget* parent = nullptr);

    // The picture whose load was last started and finished here; empty when the preview is.
    QString PreviewName() const { return FPreviewName; }
    // The stop button was pressed, or the dialog closed, during the current or last load.
    bool StopRequested() const { return LoadProgress.StopRequested(); }
    // A load runs; handlers running inside it load nothing.
    bool Loading() const { return FLoad != TLoad::Idle; }

protected:
    void UpdatePreview(const QString& path) override;
    void ClearPreview() override;

private:
    void InvertButtonClick();
    void KelSpeedButton1Click();
    void LoadPreview(const QString& path);
    void ShowLoadError(const QString& path, const std::exception& error);

    TKelSpeedButton* const InvertButton;
    QScrollArea* ScrollBox1;
    TPMultiImage* ImageViewer;
    // Shown only while a picture loads.
    TPanel* ProgressPanel;
    TPanel* Panel7;
    // The stop button.
    TKelSpeedButton* KelSpeedButton1;
    TPanel* Panel10;
    TGauge* ProgressGauge;

    QString FPreviewName;
    // The current load's progress, which the gauge follows; the stop button, closing the dialog
    // and emptying the preview stop it. Waiting events run at its reports.
    TProgress LoadProgress;
    // Emptied: the preview was emptied while the load ran, so what the load leaves is dropped.
    enum class TLoad { Idle, Running, Emptied };
    TLoad FLoad = TLoad::Idle;
};

// Opens the image selector, as SelectFile does; true when the user confirmed a name.
bool SelectImage(const QString& caption, QString& directory, QString& mask, QString& fileName,
                 bool allowPreview);
