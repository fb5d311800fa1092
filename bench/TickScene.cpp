// One clock tick as the window runs it: DrawClock, then the copy of what changed to the window.
// SPDX-License-Identifier: MIT
#include "TickScene.h"

#include "face/ClockFace.h"
#include "platform/DateTime.h"

#include <QPainter>

TTickScene::TTickScene(QSize pictureSize, std::uint8_t style)
    : Window(pictureSize + QSize(0, TitleBarHeight), QImage::Format_RGB32)
    , Style(style)
    , Face(DefaultFaceRect(100, 100)) {
    QImage picture(pictureSize, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 160));
    Source.SetPicture(picture);
    Window.fill(Qt::black);
    SetClockSource([this] { return EncodeDate(2026, 12, 22) + EncodeTime(3, 0, Second % 60); });
}

void TTickScene::Tick() {
    ++Second;
    const TFont timeFont = DefaultTimeFont();
    const TFont dateFont = DefaultDateFont();
    const QRect changed = DrawClock(Source, Target, Elements, Second % 2, true, Style, Face.left(),
                                    Face.top(), Face.width(), Face.height(), 3, 84, 44, 12,
                                    timeFont, dateFont, QStringLiteral("12/22/26"));
    QPainter painter(&Window);
    painter.drawImage(changed.topLeft() + QPoint(0, TitleBarHeight), Target.Picture, changed);
}
