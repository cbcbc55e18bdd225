#pragma once
// Nine-way placement inside a box, for label text and for the children of a row or column.
#include <cstdint>

namespace zk::ui {

enum class Alignment : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 left, 0.5 centre, 1 right.
constexpr float horizontalFraction(Alignment a) { return float(int(a) % 3) * 0.5f; }
// 0 bottom, 0.5 middle, 1 top.
constexpr float verticalFraction(Alignment a) { return 1.0f - float(int(a) / 3) * 0.5f; }

}  // namespace zk::ui
