// Time to read a 4000 x 3000 24-bit PCX: our reader through the picture kit, against ImageMagick
// decoding the same file to PPM in a process of its own (/usr/bin/convert x.pcx ppm:-).
// SPDX-License-Identifier: MIT
#include "platform/ImageReader.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

const QString ConvertProgram = QStringLiteral("/usr/bin/convert");
constexpr int Width = 4000;
constexpr int Height = 3000;

bool Convert(const QStringList& arguments, qint64* outputBytes = nullptr) {
    QProcess process;
    process.start(ConvertProgram, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return false;
    if (outputBytes)
        *outputBytes = process.readAllStandardOutput().size();
    return true;
}

// Like a photograph to the coder: smooth shading with a grain, so that short runs and literal
// bytes mix.
QImage ShadedPicture() {
    QImage image(Width, Height, QImage::Format_RGB32);
    std::uint32_t state = 2024;
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = (state >> 29) < 5 ? 0 : static_cast<int>(state >> 28) % 8;
            line[x] = qRgb((x * 255 / Width + grain) % 256, (y * 255 / Height) % 256,
                           ((x + y) / 32 * 16 + grain) % 256);
        }
    }
    return image;
}

// Made once: the picture as PPM, then ImageMagick writes it as a 24-bit PCX.
class TPcxFixture {
public:
    TPcxFixture() {
        const QString source = Dir.filePath(QStringLiteral("source.ppm"));
        Pcx = Dir.filePath(QStringLiteral("picture.pcx"));
        Ready = Dir.isValid() && ShadedPicture().save(source, "PPM") &&
                Convert({source, QStringLiteral("-type"), QStringLiteral("TrueColor"), Pcx});
    }

    QTemporaryDir Dir;
    QString Pcx;
    bool Ready = false;
};

const TPcxFixture& Fixture() {
    static const auto fixture = std::make_unique<TPcxFixture>();
    return *fixture;
}

void OurReader(benchmark::State& state) {
    if (!Fixture().Ready) {
        state.SkipWithError("ImageMagick could not make the picture");
        return;
    }
    for (auto _ : state) {
        const TImageReadResult result = ReadImageFile(Fixture().Pcx);
        if (result.Status != irOk || result.Image.size() != QSize(Width, Height)) {
            state.SkipWithError("the picture was not read");
            return;
        }
        benchmark::DoNotOptimize(result.Image.constBits());
    }
    state.counters["file_bytes"] = static_cast<double>(QFile(Fixture().Pcx).size());
}

void ImageMagickToPpm(benchmark::State& state) {
    if (!Fixture().Ready) {
        state.SkipWithError("ImageMagick could not make the picture");
        return;
    }
    for (auto _ : state) {
        qint64 bytes = 0;
        if (!Convert({Fixture().Pcx, QStringLiteral("ppm:-")}, &bytes) ||
            bytes < qint64(Width) * Height * 3) {
            state.SkipWithError("ImageMagick did not decode the picture");
            return;
        }
    }
}

} // namespace

// Real time: ImageMagick's work is done in another process.
BENCHMARK(OurReader)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ImageMagickToPpm)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
