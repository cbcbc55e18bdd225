#pragma once
// Partial drawing of an image: a bar growing from one edge, or a pie growing around the centre.
#include <cstdint>

#include "engine/math/vector3.h"

namespace zk::ui {

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

// Fill origins; which set applies depends on the method.
enum class OriginHorizontal : uint8_t { Left, Right };
enum class OriginVertical : uint8_t { Bottom, Top };
enum class Origin360 : uint8_t { Bottom, Right, Top, Left };

struct ImageFill {
  FillMethod method = FillMethod::Radial360;
  int origin = 0;         // an OriginHorizontal, OriginVertical or Origin360 value, by method
  bool clockwise = true;  // Radial360: the direction (as the player sees it) in which the pie grows
  float amount = 1;       // 0..1: the fraction of the bar or of the full circle drawn

  // Whether the point uv (fractions of the rect, (0, 0) bottom left) is drawn. Radial angles are measured in
  // uv space about the centre, so the pie stretches with the rect.
  bool covers(Vector2 uv) const;
  // Radial360: the direction of the origin, degrees counter-clockwise from +x (Bottom 270, Right 0, Top 90,
  // Left 180), and the signed sweep of the drawn pie (negative when clockwise): 360 * amount.
  float radialStartDegrees() const;
  float radialSweepDegrees() const;
};

}  // namespace zk::ui
