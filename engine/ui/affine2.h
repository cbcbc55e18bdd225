#pragma once
// A 2D affine map: p' = (a c; b d) p + (tx, ty). Columns (a, b) and (c, d) are the images of the x and y axes.
#include <cmath>

#include "engine/math/vector3.h"

namespace zk::ui {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vector2 applyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // (this * o)(p) = this(o(p)).
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr float determinant() const { return a * d - b * c; }
  // False (and out untouched) when the map is degenerate, e.g. a zero scale.
  bool inverse(Affine2& out) const {
    float det = determinant();
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    return true;
  }
  // Degrees, counter-clockwise: the angle of the mapped x axis.
  float rotationDegrees() const { return std::atan2(b, a) * 57.29577951308232f; }
  // Lengths of the mapped axes (y negative when the map mirrors).
  Vector2 scale() const {
    float sx = std::sqrt(a * a + b * b);
    return {sx, sx > 0 ? determinant() / sx : 0.0f};
  }
};

}  // namespace zk::ui
