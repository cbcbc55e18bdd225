#pragma once
// Colour channels as the 8-bit values vertex buffers carry.
#include <cstdint>

namespace zk::sdl {

inline uint8_t toByte(float v) { return uint8_t(v <= 0 ? 0 : (v >= 1 ? 255 : v * 255.0f + 0.5f)); }

}  // namespace zk::sdl
