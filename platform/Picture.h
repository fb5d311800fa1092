// The picture an image control shows: nothing, a bitmap, an icon or a metafile.
// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPicture>
#include <QRect>
#include <QSize>

#include <functional>

class QPainter;

enum TPictureKind { pkNone, pkBitmap, pkIcon, pkMetafile };

// A small value: copies take the contents but never the change handler, which belongs to the
// owner of this one picture.
class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture& other);
    // Same as Assign: the contents change, so the handler is told.
    TPicture& operator=(const TPicture& other);

    TPictureKind Kind() const { return FKind; }
    bool IsEmpty() const { return FKind == pkNone; }
    bool IsBitmap() const { return FKind == pkBitmap; }
    int Width() const { return Size().width(); }
    int Height() const { return Size().height(); }
    QSize Size() const;
    // The bitmap, or a null image when the picture holds something else.
    QImage Bitmap() const;
    // The bitmap's colour table; empty for true-colour bitmaps and for the other kinds.
    QList<QRgb> Palette() const;

    // A null image or picture clears; each setter then calls OnChange.
    void SetBitmap(const QImage& bitmap);
    void SetIcon(const QImage& icon);
    // The icon as Qt renders it at size, at one device pixel per pixel.
    void SetIcon(const QIcon& icon, const QSize& size);
    void SetMetafile(const QPicture& metafile);
    void Clear();
    void Assign(const TPicture& source);

    // Bitmaps and icons (with their alpha) are stretched into dest, metafiles scaled into it.
    void Draw(QPainter& painter, const QRect& dest) const;

    std::function<void()> OnChange;

private:
    void Set(TPictureKind kind, const QImage& image, const QPicture& metafile);

    TPictureKind FKind = pkNone;
    QImage FImage; // the bitmap or the icon
    QPicture FMetafile;
};
