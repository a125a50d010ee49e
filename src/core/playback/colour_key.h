#pragma once
// The overlay colour key of the video window: the colour the video window's
// companions (the colour control window, the desktop in desktop mode) are
// filled with. A stored colour value: blue, green, red bytes from high to low.

#include <cstdint>

namespace tandomo {

inline constexpr int32_t kVideoColourKey = 0x100010;  // red 16, green 0, blue 16

}  // namespace tandomo
