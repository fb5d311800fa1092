// Time of the window's tick for a small and a full-screen picture, and on the built-in face on
// screens of 1, 1.5 and 2 device pixels a point.
// SPDX-License-Identifier: MIT
#include "TickScene.h"

#include "face/FaceImage.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// A tick on a plain picture of a small and a full-screen size.
void Tick(benchmark::State& state) {
    TTickScene scene(PlainPicture(QSize(static_cast<int>(state.range(0)),
                                        static_cast<int>(state.range(1)))),
                     static_cast<std::uint8_t>(state.range(2)));
    for (auto _ : state) {
        scene.Tick();
        benchmark::ClobberMemory();
    }
}

// A tick on the built-in face, on screens of 1, 1.5 and 2 device pixels a point.
void WindowTick(benchmark::State& state) {
    TTickScene scene(BuiltInFace(), static_cast<std::uint8_t>(state.range(1)),
                     static_cast<qreal>(state.range(0)) / 10);
    for (auto _ : state) {
        scene.Tick();
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(WindowTick)
    ->ArgNames({"ratio_x10", "style"})
    ->Args({10, csAnalog})
    ->Args({15, csAnalog})
    ->Args({20, csAnalog})
    ->Args({10, csDigital})
    ->Args({15, csDigital})
    ->Args({20, csDigital})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(Tick)
    ->ArgNames({"width", "height", "style"})
    ->Args({100, 100, csAnalog})
    ->Args({100, 100, csDigital})
    ->Args({1920, 1080, csAnalog})
    ->Args({1920, 1080, csDigital})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
