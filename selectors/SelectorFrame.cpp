// The selectors' window frame and its fitting to the screen and the window manager.
// SPDX-License-Identifier: MIT
#include "selectors/SelectorFrame.h"

#include "settings/SelectorSettings.h"
#include "widgets/Panel.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

constexpr QSize MinimumFrame{526, 300};

// The frame a window manager adds around a dialog, as last seen on a shown selector, so that a
// saved frame size comes back as the same frame before the new dialog is mapped.
QMargins& KnownFrameMargins() {
    static QMargins margins;
    return margins;
}

QMargins FrameMarginsOf(const QWidget& dialog) {
    if (const QWindow* window = dialog.windowHandle()) {
        const QMargins margins = window->frameMargins();
        if (!margins.isNull())
            KnownFrameMargins() = margins;
    }
    return KnownFrameMargins();
}

QSize Extra(const QMargins& margins) {
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

} // namespace

TSelectorFrame::TSelectorFrame(QWidget& dialog)
    : Dialog(dialog) {
    Dialog.resize(TSelectorFrame::FormFrame - Extra(KnownFrameMargins()));
}

QRect TSelectorFrame::FrameRect() const {
    return QRect(Dialog.pos(), Dialog.size() + Extra(FrameMarginsOf(Dialog)));
}

void TSelectorFrame::SetFrameRect(const QRect& frame) {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QRect fitted = FitOnScreen(frame, screens, MinimumFrame);
    WantedFrame = fitted;
    const QSize extra = Extra(FrameMarginsOf(Dialog));
    Dialog.move(fitted.topLeft());
    Dialog.resize(fitted.size() - extra);
    Dialog.setMinimumSize(MinimumFrame - extra);
    Realign(&Dialog);
}

void TSelectorFrame::AdjustToFrame() {
    const QWindow* window = Dialog.windowHandle();
    if (!window || window->frameMargins().isNull())
        return;
    FrameAdjusted = true;
    const QSize extra = Extra(FrameMarginsOf(Dialog));
    Dialog.setMinimumSize(MinimumFrame - extra);
    if (Dialog.size() + extra != WantedFrame.size()) {
        const QScopedValueRollback<bool> fitting(FittingFrame, true);
        Dialog.resize(WantedFrame.size() - extra);
    }
}
