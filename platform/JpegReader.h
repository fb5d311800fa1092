// Our own reader of JPEG pictures: libjpeg-turbo decoding straight into a 32-bit bitmap.
// SPDX-License-Identifier: MIT
#pragma once

#include <QImageIOHandler>

class QIODevice;

// Reads from the device's current position. read() gives RGB32 (greyscale, colour and Adobe CMYK
// pictures alike) and fails on a file that ends before the picture's last line; bytes after the
// end marker are never read, so trailers are fine.
class TJpegHandler : public QImageIOHandler {
public:
    bool canRead() const override;
    bool read(QImage* image) override;
    bool supportsOption(ImageOption option) const override;
    // Size is told from the header alone, before anything is decoded.
    QVariant option(ImageOption option) const override;

    // After a failed read: whether the data ran out before the last line.
    bool EndedEarly() const { return FEndedEarly; }

    // True when the device's next bytes, which are left unread, start a JPEG stream.
    static bool CanRead(QIODevice* device);

private:
    bool FEndedEarly = false;
};
