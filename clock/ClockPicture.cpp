// The clock window's face picture: start-up load, palettes and their refresh.
// SPDX-License-Identifier: MIT
#include "clock/ClockPicture.h"

#include "face/FaceImage.h"
#include "messages/Errors.h"
#include "widgets/MultiImage.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// The window handle exists only once the window shows; each show looks again, since a window
// destroyed and shown again has a new one.
class TScreenChangeWatch : public QObject {
public:
    TScreenChangeWatch(QWidget& window, std::function<void()> changed)
        : QObject(&window)
        , Window(window)
        , Changed(std::move(changed)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            QWindow* handle = Window.windowHandle();
            // A window hidden and shown again can keep its handle; without this comparison each
            // show would add a connection, and one screen change would call Changed several times.
            if (handle && handle != Watched) {
                Watched = handle;
                connect(handle, &QWindow::screenChanged, this, [this] { Changed(); });
            }
        }
        // The base class returns false, so the show event still reaches the window.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& Window;
    std::function<void()> Changed;
    // Turns null when the handle is destroyed, so a new handle at the same address still counts as
    // new.
    QPointer<QWindow> Watched;
};

QString LoadPaused(const QString& background, TPMultiImage& picture, QTimer& ticks, bool showError,
                   const QImage& builtIn) {
    // A timer that was stopped on entry stays stopped after the load.
    const bool timerWasActive = ticks.isActive();
    ticks.stop();
    const QString kept = LoadClockImage(background, picture, showError, builtIn).FileName;
    if (timerWasActive)
        ticks.start();
    return kept;
}

} // namespace

QString LoadBackground(const QString& background, TPMultiImage& picture, QTimer& ticks,
                       const QImage& builtIn) {
    // With no name the loader is not called: picture and ticks stay as they are.
    if (background.isEmpty())
        return background;
    try {
        return LoadPaused(background, picture, ticks, true, builtIn);
    } catch (...) {
        ReportCurrentException();
    }
    return background;
}

void CreateImagePalette(TPMultiImage& picture) {
    ImagePalette() = SystemPaletteEntries();
    picture.DitherToPalette = DitherPictures();
}

QString PaletteChanged(const QString& background, TPMultiImage& picture, QTimer& ticks,
                       const QImage& builtIn) {
    // Replaced before the reload, since a picture with DitherToPalette set is dithered to these
    // entries as it loads.
    ImagePalette() = SystemPaletteEntries();
    return LoadPaused(background, picture, ticks, false, builtIn);
}

void WatchScreenChanges(QWidget& window, std::function<void()> changed) {
    // Needs no delete: the constructor makes window the parent, which destroys the watch with
    // itself.
    new TScreenChangeWatch(window, std::move(changed));
}
