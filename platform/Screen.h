// The number of colours the display shows at once, from the colour depth of the primary screen.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

// 2 to the depth for depths up to 8 bits, else 16,777,216; no screen counts as 24 bits.
std::uint32_t GetColorCount();

// Makes GetColorCount use this depth in place of the screen's; nullopt goes back to the screen.
void SetScreenDepthOverride(std::optional<int> depth);
