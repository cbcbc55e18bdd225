/*
 * Decides which points of a partly filled image are drawn, comparing the amount with a position
 * along one axis or an angle about the centre.
 */
#include "engine/ui/image_fill.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace zk::ui {

float ImageFill::radialStartDegrees() const {
  // Only the low two bits count, so origin 5 reads as 1 (Right).
  switch (Origin360(origin & 3)) {
    case Origin360::Bottom:
      return 270;
    case Origin360::Right:
      return 0;
    case Origin360::Top:
      return 90;
    case Origin360::Left:
      return 180;
  }
  return 270;
}

float ImageFill::radialSweepDegrees() const { return mathf::clamp01(amount) * (clockwise ? -360.0f : 360.0f); }

bool ImageFill::covers(Vector2 uv) const {
  float a = mathf::clamp01(amount);
  if (a >= 1) return true;
  if (a <= 0) return false;
  switch (method) {
    case FillMethod::Horizontal:
      return OriginHorizontal(origin) == OriginHorizontal::Right ? uv.x >= 1 - a : uv.x <= a;
    case FillMethod::Vertical:
      return OriginVertical(origin) == OriginVertical::Top ? uv.y >= 1 - a : uv.y <= a;
    case FillMethod::Radial360: {
      float dx = uv.x - 0.5f, dy = uv.y - 0.5f;
      if (dx == 0 && dy == 0) return true;
      float angle = std::atan2(dy, dx) * mathf::kRad2Deg;  // counter-clockwise from +x
      // How far the point lies from the origin, going the way the pie grows.
      float from = clockwise ? radialStartDegrees() - angle : angle - radialStartDegrees();
      // Clockwise from Top with amount 0.25: a point straight right has angle 0, so from is 90 and
      // it is drawn; straight left, 90 - 180 = -90 wraps to 270, beyond 90.
      return mathf::repeat(from, 360.0f) <= a * 360.0f;
    }
  }
  return true;
}

}  // namespace zk::ui
