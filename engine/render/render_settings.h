#pragma once
// Scene-wide lighting and atmosphere: one directional light, ambient light, linear fog and a vertical sky
// gradient behind everything.
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace zk {

struct RenderSettings {
  Vector3 lightDirection{-0.35f, -0.8f, 0.45f};  // the way the light travels (normalised by renderers)
  Color lightColor{1.0f, 0.97f, 0.9f, 1};
  float lightIntensity = 1.0f;
  Color ambientColor{0.45f, 0.5f, 0.6f, 1};

  bool fog = true;
  Color fogColor{0.72f, 0.86f, 0.95f, 1};
  float fogStart = 60;  // distance from the camera where fog begins
  float fogEnd = 320;   // distance where it is complete

  Color skyTopColor{0.22f, 0.52f, 0.92f, 1};
  Color skyBottomColor{0.72f, 0.86f, 0.95f, 1};  // at and below the horizon
};

}  // namespace zk
