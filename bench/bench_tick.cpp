// Time of one tick (drawing and the copy to the window) for a small and a full-screen picture,
// and of the window's own tick on screens of 1, 1.5 and 2 device pixels a point.
// SPDX-License-Identifier: MIT
#include "TickScene.h"

#include "face/ClockFace.h"
#include "face/FaceImage.h"
#include "platform/DateTime.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void Tick(benchmark::State& state) {
    TTickScene scene(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
                     static_cast<std::uint8_t>(state.range(2)));
    for (auto _ : state)
        scene.Tick();
}

// What the clock window does each second on the built-in face: restore what the last time and
// the new one cover in its buffer, then draw the new time there.
void WindowTick(benchmark::State& state) {
    const qreal ratio = static_cast<qreal>(state.range(0)) / 10;
    TFaceComposer face;
    face.SetFace(BuiltInFace(), BenchLayout(static_cast<std::uint8_t>(state.range(1))), ratio);
    QImage buffer = face.Composed(0, false);
    buffer.setDevicePixelRatio(1);
    QRect drawn;
    int second = 0;
    for (auto _ : state) {
        const TDateTime time = EncodeDate(2026, 12, 22) + EncodeTime(3, 0, ++second % 60);
        face.Restore(buffer, drawn | face.TimeBounds(time, second % 2));
        drawn = face.DrawTime(buffer, time, second % 2);
        benchmark::DoNotOptimize(buffer.constBits());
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
