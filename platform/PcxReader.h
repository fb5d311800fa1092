// Our own reader of PCX pictures: run-length coded, 1 to 8 bits per pixel in up to four planes.
// SPDX-License-Identifier: MIT
#pragma once

#include <QImageIOHandler>

class QIODevice;

// Reads from the device's current position; the device must allow seeking, since an 8-bit
// picture's palette lies at the end of the file. read() gives Indexed8 for pictures of up to 256
// colours, RGB32 for three planes of 8 bits and ARGB32 for four (the fourth is alpha).
class TPcxHandler : public QImageIOHandler {
public:
    bool canRead() const override;
    bool read(QImage* image) override;
    bool supportsOption(ImageOption option) const override;
    // Size is told from the header alone, before anything is decoded.
    QVariant option(ImageOption option) const override;

    // True when the device's next bytes, which are left unread, are a PCX header we can decode.
    static bool CanRead(QIODevice* device);
};
