// Reading picture files into RGB32 bitmaps: recognised by content, with progress, a size limit
// and checks that the whole file was there.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Exceptions.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QtGui/qrgb.h>

class QIODevice;
class TProgress;

enum TImageReadStatus { irOk, irNotAPicture, irTooLarge, irDamaged, irStopped, irUnreadable };

struct TImageReadResult {
    TImageReadStatus Status = irUnreadable;
    // Format_RGB32 when Status is irOk, null otherwise.
    QImage Image;
    // The reader's name of the format ("bmp", "jpeg", "png", ...), known once it was recognised.
    QByteArray Format;
    // What went wrong, for the user; empty on irOk.
    QString Message;
    // The errno of a file that could not be opened, 0 otherwise.
    int SystemError = 0;
};

struct TImageReadOptions {
    // Given the percentage of the file read so far, rising, 0 first and 100 at the end of a good
    // read; a stop requested on it ends the read at its next report. Reports come on the reading
    // thread.
    TProgress* Progress = nullptr;
    // Bytes of decoded pixels a picture may have: width * height * the bytes the decoder holds a
    // pixel in, at least 4.
    qint64 SizeLimit = 128 * 1024 * 1024;
    // A vector picture declared larger than this box is drawn scaled down to fit it, keeping its
    // proportions; with no box it is drawn at the size it declares.
    QSize VectorFit;
    // Maps the picture to Palette with error diffusion, for displays of at most 256 colours.
    bool DitherToPalette = false;
    QList<QRgb> Palette;
};

class EImageKitError : public Exception {
public:
    explicit EImageKitError(const QString& message, int systemError = 0);
    // The errno behind the error when a system call failed, 0 otherwise.
    int SystemError() const { return FSystemError; }

private:
    int FSystemError;
};

// A Message then starts with the file name.
TImageReadResult ReadImageFile(const QString& fileName, const TImageReadOptions& options = {});
// Reads from the start of an open, random-access device; ReadImageFile's path without the file.
TImageReadResult ReadImageData(QIODevice& device, const TImageReadOptions& options = {});
// True when the file's content is a picture this reader knows; the name is never looked at.
bool QueryImageFile(const QString& fileName);

// Format_RGB32, with any alpha channel composited over white.
QImage ToBitmap(const QImage& image);
// "JPEG" for "jpeg": the name the user sees.
QString ImageFormatTitle(const QByteArray& format);
