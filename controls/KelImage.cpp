// A windowless picture control that can size itself to its picture, centre, stretch or tile
// it, and show a bitmap's background colour as its parent's.
// SPDX-License-Identifier: MIT
#include "controls/KelImage.h"

#include "widgets/AccessibleItems.h"

#include <QEvent>
#include <QPainter>

#include <exception>
#include <optional>

namespace {

// The bitmap with every pixel of its top-left colour in background; none when it cannot be made.
std::optional<QImage> TransparentCopy(const QImage& bitmap, TColor background) {
    try {
        QImage copy(bitmap.size(), QImage::Format_RGB32);
        if (copy.isNull())
            return std::nullopt;
        {
            TCanvas canvas(copy);
            canvas.Brush.Color = background;
            canvas.BrushCopy(copy.rect(), bitmap, bitmap.rect(),
                             QColorToColor(bitmap.pixelColor(0, 0)));
        }
        return copy;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A picture; its owner names it by what it shows.
QAccessibleInterface* KelImageAccessible(const QString& key, QObject* object) {
    if (key != QLatin1String("TKelImage"))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

} // namespace

TKelImage::TKelImage(QWidget* parent)
    : TKelGraphicControl(parent) {
    InstallAccessibleFactory(KelImageAccessible);
    FPicture.OnChange = [this] { PictureChanged(); };
    resize(DefaultSize, DefaultSize);
}

void TKelImage::SetPicture(const TPicture& picture) {
    FPicture.Assign(picture);
}

void TKelImage::SetAutoSize(bool value) {
    FAutoSize = value;
    PictureChanged();
}

void TKelImage::SetStretch(bool value) {
    FStretch = value;
    update();
}

void TKelImage::SetTile(bool value) {
    FTile = value;
    if (value)
        FAutoSize = false;
    update();
}

void TKelImage::SetTransparent(bool value) {
    FTransparent = value;
    update();
}

void TKelImage::SetCenter(bool value) {
    if (value == FCenter)
        return;
    FCenter = value;
    update();
}

bool TKelImage::IsOpaque() const {
    return testAttribute(Qt::WA_OpaquePaintEvent);
}

void TKelImage::PictureChanged() {
    const QSize pictureSize = FPicture.Size();
    if (FAutoSize && pictureSize.width() > 0 && pictureSize.height() > 0)
        resize(pictureSize);
    setAttribute(Qt::WA_OpaquePaintEvent, FPicture.IsBitmap() && pictureSize == size());
    update();
}

QColor TKelImage::ParentBackground() const {
    const QWidget* owner = parentWidget() ? parentWidget() : this;
    return owner->palette().color(owner->backgroundRole());
}

QRect TKelImage::PictureRect() const {
    if (FStretch)
        return rect();
    const QSize pictureSize = FPicture.Size();
    if (FCenter)
        return QRect(
            QPoint((width() - pictureSize.width()) / 2, (height() - pictureSize.height()) / 2),
            pictureSize);
    return QRect(QPoint(0, 0), pictureSize);
}

void TKelImage::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = QColorToColor(ParentBackground());
    if (FPicture.IsEmpty())
        return;

    // Made anew for every paint, so it follows the parent's colour.
    std::optional<QImage> transparentCopy;
    if (FTransparent && FPicture.IsBitmap())
        transparentCopy = TransparentCopy(FPicture.Bitmap(), canvas.Brush.Color);
    const auto drawInto = [&](const QRect& dest) {
        if (transparentCopy)
            canvas.StretchDraw(dest, *transparentCopy);
        else
            FPicture.Draw(*Painter(), dest);
    };

    const QSize pictureSize = FPicture.Size();
    if (FTile && pictureSize.width() > 0 && pictureSize.height() > 0) {
        for (int y = 0; y < height(); y += pictureSize.height())
            for (int x = 0; x < width(); x += pictureSize.width())
                drawInto(QRect(QPoint(x, y), pictureSize));
        return;
    }
    drawInto(PictureRect());
}

void TKelImage::changeEvent(QEvent* event) {
    // QWidget repaints on every change of the enabled state; this control looks the same either
    // way, so it takes the notification and does nothing.
    if (event->type() == QEvent::EnabledChange)
        return;
    TKelGraphicControl::changeEvent(event);
}
