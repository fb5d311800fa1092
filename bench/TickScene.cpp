// One clock tick as the window runs it: the face restored where the times fall, then the new time
// drawn into the window's buffer.
// SPDX-License-Identifier: MIT
#include "TickScene.h"

#include "platform/DateTime.h"
#include "settings/ClockSettings.h"

TTickScene::TTickScene(const QImage& picture, std::uint8_t style, qreal ratio) {
    const TFaceLayout layout{DefaultElements(),
                             true,
                             style,
                             DefaultFaceRect(100, 100),
                             QRect(3, 84, 44, 12),
                             DefaultTimeFont(),
                             DefaultDateFont(),
                             QStringLiteral("12/22/26")};
    Face.SetFace(picture, layout, ratio);
    Buffer = Face.Composed(0, false);
    Buffer.setDevicePixelRatio(1);
}

void TTickScene::Tick() {
    ++Second;
    const TDateTime time = EncodeDate(2026, 12, 22) + EncodeTime(3, 0, Second % 60);
    const bool blinkOn = Second % 2;
    Face.Restore(Buffer, Drawn | Face.TimeBounds(time, blinkOn));
    Drawn = Face.DrawTime(Buffer, time, blinkOn);
}

QImage PlainPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 160));
    return picture;
}
