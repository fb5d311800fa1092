// Loading the clock's face picture with its fallback to the built-in one, and the palettes the
// imaging kit maps pictures to.
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QtGui/qrgb.h>

class QImage;
class TPMultiImage;

// The extensions a face picture may have, as one text that an extension is looked for in.
inline constexpr char FaceImageExtensions[] =
    ".BMP.ICO.WMF.PCX.ST.JPG.PNG.TIF.JPEG.JFIF.TIFF.WEBP.GIF";

// The extension from the last "." after the last "/", dot included, in upper case and cut to four
// characters, occurs somewhere in FaceImageExtensions. A name without an extension never passes.
bool HasFaceImageExtension(const QString& fileName);

// What LoadClockImage settled on.
struct TClockImageLoad {
    // The file was accepted and handed to the kit.
    bool Accepted = false;
    // The name for the caller to keep: the one it gave, or empty when the file was refused.
    QString FileName;
};

// Reads fileName into target when its extension passes and the kit recognises its content.
// Otherwise target gets builtIn, the user is told when showError is set and fileName was not
// empty, and the name to keep is empty. The read keeps to FaceSizeLimit, and a metafile is drawn
// no larger than the primary screen holds with the title bar. A target that the kit left without a
// picture also gets builtIn, with the kit's own message. Errors are shown by ReportException; a
// caller with a timer pauses it.
TClockImageLoad LoadClockImage(const QString& fileName, TPMultiImage& target, bool showError,
                               const QImage& builtIn);

// The built-in face picture, drawn by the resource script at 1x and at 2x.
QImage BuiltInFace();
// The device pixels a logical one that a face of the given size is composed at on a screen of
// screenRatio: the screen's own, unless the picture at that size would pass FaceSizeLimit; then 1,
// and the window system scales the face, so that a large face costs no more memory than at 1x.
qreal FaceRatio(QSize picture, qreal screenRatio);
// A picture at ratio device pixels a logical one: the built-in face from its 2x drawing, any
// other picture scaled smoothly; at ratio 1 the picture itself.
QImage DevicePicture(const QImage& picture, qreal ratio);

// The 256 entries of the system palette. Qt draws in true colour and offers no display colour
// map to read, so this is a fixed set: a 6 x 6 x 6 colour cube followed by a ramp of 40 greys.
QList<QRgb> SystemPaletteEntries();

// The screen's palette, made by CreateScreenPalette; empty (no palette) on a display of more than
// 256 colours.
const QList<QRgb>& ScreenPalette();
// Run at program start, before any window: fills ScreenPalette only when GetColorCount() <= 256.
void CreateScreenPalette();

// Pictures are dithered to ImagePalette on a display of at most 256 colours.
bool DitherPictures();
