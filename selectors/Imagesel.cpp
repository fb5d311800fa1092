// The image selector: the picture preview with its progress bar and stop button, and SelectImage.
// SPDX-License-Identifier: MIT
#include "selectors/Imagesel.h"

#include "controls/KelSpeed.h"
#include "messages/Alert.h"
#include "messages/Errors.h"
#include "messages/ModalDialog.h"
#include "platform/Resources.h"
#include "widgets/Gauge.h"
#include "widgets/MultiImage.h"
#include "widgets/Panel.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScrollArea>

#include <cerrno>
#include <memory>

bool HasPreviewExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name is no extension: in "/pics.old/scan" the last dot is at 5 and the
    // last slash at 9.
    if (dot < 0 || dot < path.lastIndexOf(QLatin1Char('/')))
        return false;
    return QString::fromLatin1(PreviewExtensions).contains(path.mid(dot).toUpper());
}

TImageSelectorDialog::TImageSelectorDialog(QWidget* parent)
    : TSelectorDialog(skImage, parent)
    , InvertButton(InvertControl()) {
    InvertButton->setObjectName(QStringLiteral("InvertButton"));
    connect(InvertButton, &QAbstractButton::clicked, this,
            &TImageSelectorDialog::InvertButtonClick);
    // OK, Cancel and the close button during a load stop it; the dialog's modal loop ends when
    // the load has returned.
    connect(this, &QDialog::finished, this, [this] {
        if (Loading())
            LoadProgress.RequestStop();
    });

    ProgressPanel = new TPanel(ViewerPanel());
    ProgressPanel->BevelOuter = bvNone;
    ProgressPanel->resize(0, 22);
    SetAlign(ProgressPanel, alBottom);
    Panel7 = new TPanel(ProgressPanel);
    Panel7->BevelOuter = bvNone;
    Panel7->resize(21, 0);
    SetAlign(Panel7, alRight);
    KelSpeedButton1 = new TKelSpeedButton(Panel7);
    KelSpeedButton1->setGeometry(0, 0, 22, 22);
    KelSpeedButton1->SetGlyph(GlyphImage(QStringLiteral("stopglyph")));
    KelSpeedButton1->setToolTip(tr("Stop"));
    KelSpeedButton1->setAccessibleName(tr("Stop"));
    KelSpeedButton1->setAccessibleDescription(tr("Stops reading the picture"));
    Panel10 = new TPanel(ProgressPanel);
    Panel10->BevelInner = bvLowered;
    Panel10->BorderWidth = 4;
    Panel10->BorderStyle = pbSingle;
    SetAlign(Panel10, alClient);
    ProgressGauge = new TGauge(Panel10);
    ProgressGauge->SetForeColor(clBtnShadow);
    ProgressGauge->SetBackColor(clBtnFace);
    SetAlign(ProgressGauge, alClient);
    ProgressPanel->hide();

    ScrollBox1 = new QScrollArea(ViewerPanel());
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setBackgroundRole(QPalette::Button);
    SetAlign(ScrollBox1, alClient);
    ImageViewer = new TPMultiImage;
    ImageViewer->AutoSize = true;
    ImageViewer->resize(0, 0);
    ImageViewer->setFocusPolicy(Qt::NoFocus);
    ImageViewer->setAccessibleName(tr("No preview"));
    ScrollBox1->setAccessibleName(tr("Preview"));
    // The preview follows the list; as a stop for Tab it would only hide the focus.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    // A picture the clock would refuse as its face is refused here, where it is chosen.
    ImageViewer->KeepToFaceLimits(0);
    ScrollBox1->setWidget(ImageViewer);
    Realign(ViewerPanel());
    NameControls({{ProgressPanel, "ProgressPanel"},
                  {Panel7, "Panel7"},
                  {KelSpeedButton1, "KelSpeedButton1"},
                  {Panel10, "Panel10"},
                  {ProgressGauge, "ProgressGauge"},
                  {ScrollBox1, "ScrollBox1"},
                  {ImageViewer, "ImageViewer"}});

    connect(KelSpeedButton1, &QAbstractButton::clicked, this,
            &TImageSelectorDialog::KelSpeedButton1Click);
    LoadProgress.SetRunsEvents(true);
    connect(&LoadProgress, &TProgress::Changed, this,
            [this] { ProgressGauge->SetProgress(LoadProgress.Percent()); });
    ImageViewer->ReadProgressHook = &LoadProgress;
}

void TImageSelectorDialog::InvertButtonClick() {
    FlipListOrder();
}

void TImageSelectorDialog::KelSpeedButton1Click() {
    LoadProgress.RequestStop();
}

void TImageSelectorDialog::UpdatePreview(const QString& path) {
    if (path == FPreviewName)
        return;
    if (HasPreviewExtension(path))
        LoadPreview(path);
    else
        ClearPreview();
}

void TImageSelectorDialog::LoadPreview(const QString& path) {
    ProgressGauge->SetProgress(0);
    ProgressPanel->show();
    ProgressPanel->repaint();
    // Loading: this call runs nested in a load's progress report, and loads nothing. The stop
    // is left as it is, so a stop pressed just before still ends the load underway.
    if (!Loading()) {
        LoadProgress.Reset();
        FLoad = TLoad::Running;
        try {
            ImageViewer->SetImageName(path);
            const bool emptied = FLoad == TLoad::Emptied;
            FLoad = TLoad::Idle;
            // Emptied meanwhile (switched off, or a file that is no picture chosen): the picture
            // would no longer match what the dialog shows.
            if (emptied) {
                ClearPreview();
            } else {
                FPreviewName = path;
                ImageViewer->setAccessibleName(tr("Preview of %1, %2 by %3 pixels")
                                                   .arg(QFileInfo(path).fileName())
                                                   .arg(ImageViewer->Picture.width())
                                                   .arg(ImageViewer->Picture.height()));
            }
        } catch (const std::exception& error) {
            FLoad = TLoad::Idle;
            ShowLoadError(path, error);
        }
    }
    ProgressPanel->hide();
}

void TImageSelectorDialog::ShowLoadError(const QString& path, const std::exception& error) {
    const auto* kitError = dynamic_cast<const EImageKitError*>(&error);
    const int systemError = kitError ? kitError->SystemError() : 0;
    if (systemError == ENOENT || systemError == ENOTDIR)
        ShowAlert(QGuiApplication::applicationDisplayName(), path + tr(" does not exist!"));
    else if (systemError != 0)
        ShowDosError(DosErrorFromErrno(systemError));
    else
        ReportException(error);
    ClearPreview();
}

void TImageSelectorDialog::ClearPreview() {
    if (Loading()) {
        LoadProgress.RequestStop();
        FLoad = TLoad::Emptied;
    }
    if (!ImageViewer->Picture.isNull())
        ImageViewer->ClearPicture();
    ImageViewer->resize(0, 0);
    ImageViewer->setAccessibleName(tr("No preview"));
    FPreviewName.clear();
}

bool SelectImage(const QString& caption, QString& directory, QString& mask, QString& fileName,
                 bool allowPreview) {
    try {
        const auto dialog = std::make_unique<TImageSelectorDialog>();
        return dialog->RunSelector(caption, directory, mask, fileName, allowPreview) &&
               !fileName.isEmpty();
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
