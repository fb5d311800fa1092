// The display's colour count, with a depth that tests can put in place of the screen's.
// SPDX-License-Identifier: MIT
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int TrueColorDepth = 24;

std::optional<int>& DepthOverride() {
    static std::optional<int> depth;
    return depth;
}

int ScreenDepth() {
    if (DepthOverride())
        return *DepthOverride();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : TrueColorDepth;
}

} // namespace

std::uint32_t GetColorCount() {
    const int depth = ScreenDepth();
    // Deeper displays, 15 and 16 bits among them, count as true colour: no palette is needed.
    if (depth > 8)
        return 1u << TrueColorDepth;
    return 1u << std::max(depth, 0);
}

void SetScreenDepthOverride(std::optional<int> depth) {
    DepthOverride() = depth;
}
