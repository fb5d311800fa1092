// libFuzzer target: arbitrary bytes through the picture reader's whole path, from a buffer.
// SPDX-License-Identifier: MIT
#include "platform/ImageReader.h"
#include "platform/Progress.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Plugins are found without an application object; one is made so that they load as in the
    // program.
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);

    TImageReadOptions options;
    options.SizeLimit = 16 * 1024 * 1024;
    // Some inputs are stopped halfway, so that the stopped paths of every decoder run too.
    const int stopAt = size % 4 == 0 ? 50 : 101;
    TProgress progress;
    QObject::connect(&progress, &TProgress::Changed, [&progress, stopAt] {
        if (progress.Percent() >= stopAt)
            progress.RequestStop();
    });
    options.Progress = &progress;
    options.DitherToPalette = size % 3 == 0;
    options.Palette = {0xff000000u, 0xffffffffu, 0xffff0000u, 0xff0000ffu};
    ReadImageData(buffer, options);
    return 0;
}
