// One clock tick as the window runs it: the face drawn, then the copy of what changed to the
// window.
// SPDX-License-Identifier: MIT
#include "TickScene.h"

#include "platform/DateTime.h"

#include <QPainter>

TFaceLayout BenchLayout(std::uint8_t style) {
    return {DefaultElements(),
            true,
            style,
            DefaultFaceRect(100, 100),
            QRect(3, 84, 44, 12),
            DefaultTimeFont(),
            DefaultDateFont(),
            QStringLiteral("12/22/26")};
}

TTickScene::TTickScene(QSize pictureSize, std::uint8_t style)
    : Source(pictureSize, QImage::Format_RGB32)
    , Window(pictureSize + QSize(0, TitleBarHeight), QImage::Format_RGB32)
    , Layout(BenchLayout(style)) {
    Source.fill(qRgb(0, 0, 160));
    Window.fill(Qt::black);
    SetClockSource([this] { return EncodeDate(2026, 12, 22) + EncodeTime(3, 0, Second % 60); });
}

void TTickScene::Tick() {
    ++Second;
    const QRect changed = Target.Draw(Source, Layout, 1, Time(), Second % 2);
    QPainter painter(&Window);
    painter.drawImage(changed.topLeft() + QPoint(0, TitleBarHeight), Target.Picture(), changed);
}
