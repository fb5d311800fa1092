// The clock window's face picture: start-up load, palettes and their refresh.
// SPDX-License-Identifier: MIT
#include "clock/ClockPicture.h"

#include "clock/Clock1.h"
#include "face/FaceImage.h"
#include "messages/Errors.h"
#include "widgets/MultiImage.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// The window handle exists only once the window shows; each show looks again, since a window
// destroyed and shown again has a new one.
class TScreenChangeWatch : public QObject {
public:
    explicit TScreenChangeWatch(TClockForm& form)
        : QObject(&form)
        , Form(form) {
        form.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            QWindow* window = Form.windowHandle();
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

// The tick would draw a half-loaded picture; it waits for the load.
void LoadPaused(TClockForm& form, TPMultiImage& target, bool showError) {
    const bool timerWasActive = form.Timer1->isActive();
    form.Timer1->stop();
    LoadClockImage(form.Settings.Background, target, showError, form.BuiltInPicture());
    if (timerWasActive)
        form.Timer1->start();
}

} // namespace

void LoadBackground(TClockForm& form) {
    if (!form.Settings.Background.isEmpty()) {
        try {
            LoadPaused(form, *form.OriginalImage, true);
        } catch (...) {
            ReportCurrentException();
        }
    }
    SizeClockWindow(form);
    UpdateClock(form);
}

void CreateImagePalette(TClockForm& form) {
    ImagePalette() = SystemPaletteEntries();
    form.OriginalImage->DitherToPalette = DitherPictures();
}

void PaletteChanged(TClockForm& form) {
    ImagePalette() = SystemPaletteEntries();
    LoadPaused(form, *form.OriginalImage, false);
}

void WatchScreenChanges(TClockForm& form) {
    new TScreenChangeWatch(form);
}
