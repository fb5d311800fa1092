// Runs N ticks for counting instructions under callgrind: bench/tick_instructions.sh.
// SPDX-License-Identifier: MIT
#include "TickScene.h"

#include <QApplication>

#include <cstdlib>

// Kept out of line so that callgrind can collect inside it alone.
__attribute__((noinline)) void RunTicks(TTickScene& scene, int count) {
    for (int i = 0; i < count; ++i)
        scene.Tick();
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 5)
        return 2;
    TTickScene scene(PlainPicture(QSize(std::atoi(argv[1]), std::atoi(argv[2]))),
                     static_cast<std::uint8_t>(std::atoi(argv[3])));
    const int count = std::atoi(argv[4]);
    scene.Tick(); // the first tick fills the font caches
    RunTicks(scene, count);
    return 0;
}
