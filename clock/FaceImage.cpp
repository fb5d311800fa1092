// Loading the face picture, its fallback and start-up load, the palettes and their refresh.
#include "clock/FaceImage.h"

#include "clock/Clock1.h"
#include "common/Alert.h"
#include "common/Errors.h"
#include "common/Utils.h"
#include "components/KelImage.h"
#include "platform/Screen.h"
#include "platform/widgets/MultiImage.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int PaletteSize = 256;
constexpr int CubeSteps = 6;

QList<QRgb>& ScreenPaletteEntries() {
    // The list is empty until CreateScreenPalette fills it, and stays empty on a display of more
    // than 256 colours.
    static QList<QRgb> palette;
    return palette;
}

// The window handle exists only once the window shows; each show looks again, since a window
// destroyed and shown again has a new one.
class TScreenChangeWatch : public QObject {
public:
    explicit TScreenChangeWatch(TClockForm& form)
        : QObject(&form)
        , Form(form) {
        // The form is both the parent and the watched object, so the watch lives as long as the
        // window does.
        form.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            QWindow* window = Form.windowHandle();
            // Hiding and showing the same window must not connect twice, or one screen change
            // would reload the picture several times. Watched turns null by itself when its window
            // is destroyed.
            if (window && window != Watched) {
                Watched = window;
                connect(window, &QWindow::screenChanged, this, [this] { PaletteChanged(Form); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TClockForm& Form;
    QPointer<QWindow> Watched;
};

void UseBuiltInPicture(TPMultiImage& target, TClockForm& form) {
    target.SetPicture(form.DefaultImage->Picture().Bitmap());
}

} // namespace

bool HasFaceImageExtension(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot in a directory name does not count: in /pics.old/clock the last dot is at 5 and the
    // last slash at 9, so the file has no extension.
    if (dot < 0 || dot < fileName.lastIndexOf(QLatin1Char('/')))
        return false;
    const QString extension = CutText(fileName.mid(dot).toUpper(), 4);
    return QString::fromLatin1(FaceImageExtensions).contains(extension);
}

// The checks run in order, each only if the last one passed, so the name is tested before the file
// is queried. A refused or empty name puts the built-in picture into target and clears the
// caller's fileName.
bool LoadClockImage(QString& fileName, TPMultiImage& target, bool showError, TClockForm& form) {
    bool ok = !fileName.isEmpty();
    const bool timerWasActive = form.Timer1->isActive();
    form.Timer1->stop();
    try {
        if (ok)
            ok = HasFaceImageExtension(fileName);
        if (ok)
            ok = target.QueryImageFile(fileName);
        if (ok)
            target.SetImageName(fileName);
        if (!ok) {
            UseBuiltInPicture(target, form);
            // An empty name simply means the built-in picture and gets no message. The alert has
            // to come before the name is cleared, since its text contains it.
            if (!fileName.isEmpty() && showError)
                ShowAlert(QStringLiteral("Pellarix Clock"),
                          fileName + QStringLiteral("\nis not a compatible image file!"));
            fileName.clear();
        }
    } catch (...) {
        ReportCurrentException();
    }
    // A damaged, stopped or oversized read leaves no picture, and the clock would size itself to
    // nothing; the kit has already said what went wrong.
    if (target.Picture.isNull())
        UseBuiltInPicture(target, form);
    // A timer the caller had already stopped stays stopped, and the caller starts it again.
    if (timerWasActive)
        form.Timer1->start();
    return ok;
}

void LoadBackground(TClockForm& form) {
    if (!form.Background.isEmpty()) {
        form.Timer1->stop();
        try {
            // The file is read into WorkingImage, and OriginalImage changes only once that load
            // has returned.
            LoadClockImage(form.Background, *form.WorkingImage, true, form);
            form.OriginalImage->SetPicture(form.WorkingImage->Picture);
        } catch (...) {
            ReportCurrentException();
        }
        form.Timer1->start();
    }
    // This also runs with no background set, when the window is sized to the picture OriginalImage
    // already holds.
    SizeClockWindow(form);
    UpdateClock(form);
}

QList<QRgb> SystemPaletteEntries() {
    QList<QRgb> entries;
    entries.reserve(PaletteSize);
    for (int red = 0; red < CubeSteps; ++red)
        for (int green = 0; green < CubeSteps; ++green)
            for (int blue = 0; blue < CubeSteps; ++blue)
                entries.append(qRgb(red * 51, green * 51, blue * 51));
    // Greys between the cube's own six, so that grey pictures keep their shading.
    const int greys = PaletteSize - CubeSteps * CubeSteps * CubeSteps;
    for (int step = 1; step <= greys; ++step) {
        // Dividing by 41 keeps the greys off both ends: step 1 gives 6 and step 40 gives 248. None
        // of them repeats a grey of the cube.
        const int level = step * 255 / (greys + 1);
        entries.append(qRgb(level, level, level));
    }
    return entries;
}

const QList<QRgb>& ScreenPalette() {
    return ScreenPaletteEntries();
}

void CreateScreenPalette() {
    if (GetColorCount() <= PaletteSize)
        ScreenPaletteEntries() = SystemPaletteEntries();
    else
        ScreenPaletteEntries().clear();
}

void CreateImagePalette(TClockForm& form) {
    ImagePalette() = SystemPaletteEntries();
    const bool dither = GetColorCount() <= PaletteSize;
    // Both images get the same flag because a picture can reach OriginalImage through WorkingImage
    // or be loaded into it directly.
    form.OriginalImage->DitherToPalette = dither;
    form.WorkingImage->DitherToPalette = dither;
}

void PaletteChanged(TClockForm& form) {
    ImagePalette() = SystemPaletteEntries();
    LoadClockImage(form.Background, *form.OriginalImage, false, form);
}

void WatchScreenChanges(TClockForm& form) {
    new TScreenChangeWatch(form);
}
