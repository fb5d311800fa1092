// libFuzzer target: arbitrary bytes handed to the kit's image control through a file, the road a
// face picture takes.
// SPDX-License-Identifier: MIT
#include "InputFile.h"
#include "platform/Progress.h"
#include "widgets/MultiImage.h"

#include <QApplication>
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Fontconfig, which metafile text brings in, keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    // The decoders' warnings about each broken input would cost more time than the reads.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // The kit's messages would wait in a modal box.
    SetKitMessageSink([](const QString&) {});
    // A short palette keeps dithering a picture at the size limit quick.
    ImagePalette() = {0xff000000u, 0xffffffffu, 0xffff0000u, 0xff0000ffu};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString fileName = WriteInputFile(data, size);

    TPMultiImage image;
    // Some reads are stopped halfway and some dithered, so that those paths run too.
    const int stopAt = size % 4 == 0 ? 50 : 101;
    TProgress progress;
    QObject::connect(&progress, &TProgress::Changed, [&progress, stopAt] {
        if (progress.Percent() >= stopAt)
            progress.RequestStop();
    });
    image.ReadProgressHook = &progress;
    image.DitherToPalette = size % 3 == 0;
    image.AutoSize = true;
    image.QueryImageFile(fileName);
    try {
        image.SetImageName(fileName);
    } catch (const EImageKitError&) {
        return 0;
    }
    // What the kit hands on is a whole bitmap, or nothing.
    if (!image.Picture.isNull() && image.Picture.format() != QImage::Format_RGB32)
        std::abort();
    return 0;
}
