// The picture an image control shows: kinds, sizes and drawing.
// SPDX-License-Identifier: MIT
#include "platform/Picture.h"

#include <QPainter>

// Holds a picture as a kind tag beside an image, used for bitmaps and icons, and a QPicture for
// metafiles. Setters, Clear and assignment all go through Set, which replaces the three together
// and then calls OnChange. Size and Draw choose their source by the tag. The copy constructor
// bypasses Set, so the new picture starts without a handler.
TPicture::TPicture(const TPicture& other)
    : FKind(other.FKind)
    , FImage(other.FImage)
    , FMetafile(other.FMetafile) {}

TPicture& TPicture::operator=(const TPicture& other) {
    Assign(other);
    return *this;
}

QSize TPicture::Size() const {
    switch (FKind) {
    case pkBitmap:
    case pkIcon:
        return FImage.size();
    case pkMetafile:
        return FMetafile.boundingRect().size();
    case pkNone:
        break;
    }
    return QSize(0, 0);
}

QImage TPicture::Bitmap() const {
    return FKind == pkBitmap ? FImage : QImage();
}

QList<QRgb> TPicture::Palette() const {
    return FKind == pkBitmap ? FImage.colorTable() : QList<QRgb>();
}

void TPicture::Set(TPictureKind kind, const QImage& image, const QPicture& metafile) {
    FKind = kind;
    FImage = image;
    FMetafile = metafile;
    // Called last, so a handler that reads the picture finds the new kind and contents.
    if (OnChange)
        OnChange();
}

void TPicture::SetBitmap(const QImage& bitmap) {
    Set(bitmap.isNull() ? pkNone : pkBitmap, bitmap, QPicture());
}

void TPicture::SetIcon(const QImage& icon) {
    Set(icon.isNull() ? pkNone : pkIcon, icon, QPicture());
}

void TPicture::SetIcon(const QIcon& icon, const QSize& size) {
    SetIcon(icon.isNull() ? QImage() : icon.pixmap(size, 1.0).toImage());
}

void TPicture::SetMetafile(const QPicture& metafile) {
    Set(metafile.isNull() ? pkNone : pkMetafile, QImage(), metafile);
}

void TPicture::Clear() {
    Set(pkNone, QImage(), QPicture());
}

void TPicture::Assign(const TPicture& source) {
    Set(source.FKind, source.FImage, source.FMetafile);
}

void TPicture::Draw(QPainter& painter, const QRect& dest) const {
    switch (FKind) {
    case pkBitmap:
    case pkIcon:
        painter.drawImage(dest, FImage);
        break;
    case pkMetafile: {
        const QRect bounds = FMetafile.boundingRect();
        // An empty width or height would make the scale below divide by zero.
        if (bounds.isEmpty())
            break;
        painter.save();
        painter.translate(dest.topLeft());
        // With bounds 200 by 100 at (10, 20) and a dest 100 by 100, the factors are 0.5 and 1;
        // drawing at (-10, -20) then puts the metafile's corner on dest's.
        painter.scale(static_cast<qreal>(dest.width()) / bounds.width(),
                      static_cast<qreal>(dest.height()) / bounds.height());
        painter.drawPicture(-bounds.topLeft(), FMetafile);
        painter.restore();
        break;
    }
    case pkNone:
        break;
    }
}
