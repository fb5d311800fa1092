// Time to read a 4000 x 3000 JPEG through the kit's image control, against libjpeg-turbo decoding
// the same file in the same process.
// SPDX-License-Identifier: MIT
#include "widgets/MultiImage.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace {

constexpr int Width = 4000;
constexpr int Height = 3000;

// Smooth colour with grain on it, so that the file has about a photograph's detail.
QImage Scene() {
    QImage image(Width, Height, QImage::Format_RGB32);
    std::uint32_t state = 2024;
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = static_cast<int>(state >> 28) - 8;
            line[x] = qRgb(qBound(0, x * 255 / Width + grain, 255),
                           qBound(0, y * 255 / Height + grain, 255),
                           qBound(0, (x + y) * 255 / (Width + Height) + grain, 255));
        }
    }
    return image;
}

const QString& JpegFile() {
    static const QTemporaryDir directory;
    static const QString path = [] {
        const QString name = directory.filePath(QStringLiteral("scene.jpg"));
        QImageWriter writer(name, "jpeg");
        writer.setQuality(90);
        return writer.write(Scene()) ? name : QString();
    }();
    return path;
}

// The whole file read and decoded as libjpeg-turbo's own example does, into a new picture of
// rows in the given colour space, as the kit makes a new picture for each read.
std::unique_ptr<unsigned char[]> DecodeWithLibjpeg(const QString& path, J_COLOR_SPACE space) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = space;
    jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t(info.output_width) * info.output_components;
    auto pixels = std::make_unique_for_overwrite<unsigned char[]>(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.get() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}

void KitReadsTheFile(benchmark::State& state) {
    const QString& path = JpegFile();
    TPMultiImage image;
    for (auto _ : state) {
        if (!image.QueryImageFile(path)) {
            state.SkipWithError("the kit does not recognise the file");
            return;
        }
        image.SetImageName(path);
        if (image.Picture.size() != QSize(Width, Height)) {
            state.SkipWithError("the kit did not read the whole picture");
            return;
        }
        benchmark::DoNotOptimize(image.Picture.constBits());
    }
}

// Qt's own JPEG reader, which copies its picture once more, for comparison.
void QtReaderReadsTheFile(benchmark::State& state) {
    const QString& path = JpegFile();
    for (auto _ : state) {
        const QImage picture = QImageReader(path).read();
        if (picture.size() != QSize(Width, Height)) {
            state.SkipWithError("Qt did not read the whole picture");
            return;
        }
        benchmark::DoNotOptimize(picture.constBits());
    }
}

// The same four bytes a pixel as the kit's bitmaps, and libjpeg-turbo's own three.
void LibjpegDecodes(benchmark::State& state, J_COLOR_SPACE space) {
    const QString& path = JpegFile();
    for (auto _ : state) {
        const std::unique_ptr<unsigned char[]> pixels = DecodeWithLibjpeg(path, space);
        if (!pixels) {
            state.SkipWithError("libjpeg could not read the file");
            return;
        }
        benchmark::DoNotOptimize(pixels.get());
    }
}

} // namespace

BENCHMARK(KitReadsTheFile)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(QtReaderReadsTheFile)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(LibjpegDecodes, bgrx, JCS_EXT_BGRX)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(LibjpegDecodes, rgb, JCS_RGB)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A kit message box would wait for a click that never comes.
    SetKitMessageSink([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    benchmark::Initialize(&argc, argv);
    if (JpegFile().isEmpty()) {
        std::fprintf(stderr, "bench_jpeg: cannot write the test picture\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
