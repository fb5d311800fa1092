// Time of one tick (drawing and the copy to the window) for a small and a full-screen picture.
#include "TickScene.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void Tick(benchmark::State& state) {
    TTickScene scene(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
                     static_cast<std::uint8_t>(state.range(2)));
    for (auto _ : state)
        scene.Tick();
}

} // namespace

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
