// libFuzzer target: arbitrary bytes through the PCX reader, with the picture it gives checked.
// SPDX-License-Identifier: MIT
#include "platform/PcxReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Every index must name an entry of the colour table, or the picture's colours are made up.
void CheckIndices(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            Check(line[x] < image.colorCount());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader takes its pixel memory through Qt's allocation limit; a small one keeps
    // pictures that the file size allows but the fuzzer's memory does not from being reported.
    QImageReader::setAllocationLimit(64);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);

    TPcxHandler handler;
    handler.setDevice(&buffer);
    const bool recognised = handler.canRead();
    const QSize told = handler.option(QImageIOHandler::Size).toSize();
    Check(buffer.pos() == 0);
    QImage image;
    if (!handler.read(&image))
        return 0;
    Check(recognised);
    Check(image.size() == told);
    if (image.format() == QImage::Format_Indexed8)
        CheckIndices(image);
    return 0;
}
