/*
 * Turns a shape description into a distance and a coverage at one point, with no stored pixels.
 * alphaAt rejects points outside the rect, asks signedDistance for the distance to the edge and
 * maps it through softness to an alpha. signedDistance picks a formula by kind: some work on p, in
 * canvas units about the centre, others on n, where the rect spans -1 to 1 on both axes, and scale
 * the result back by the smaller half side.
 */
#include "engine/ui/sprite_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace zk::ui {
namespace {

float length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Box of half extents h centred at the origin, corners rounded by r.
float roundedBox(Vector2 p, Vector2 h, float r) {
  // Offset from the centre of the corner's arc. With h (10, 5), r 2 and p at the sharp corner (10,
  // 5), q is (2, 2) and the result 2.83 - 2 = 0.83, so that corner is cut off.
  Vector2 q{std::fabs(p.x) - h.x + r, std::fabs(p.y) - h.y + r};
  Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Distance to the segment a-b minus a half thickness: a stroke with round caps.
float capsule(Vector2 p, Vector2 a, Vector2 b, float halfThickness) {
  Vector2 pa = p - a, ba = b - a;
  // Clamping t to the ends makes the round caps; the floor keeps the division finite when a equals
  // b.
  float t = mathf::clamp01(Vector2::dot(pa, ba) / std::max(Vector2::dot(ba, ba), 1e-12f));
  return length(pa - ba * t) - halfThickness;
}

Vector2 rotate45(Vector2 p) {
  constexpr float k = 0.70710678f;
  return {(p.x - p.y) * k, (p.x + p.y) * k};
}

}  // namespace

float SpriteShape::signedDistance(Vector2 uv, Vector2 size) const {
  const Vector2 half = size * 0.5f;
  const Vector2 p{(uv.x - 0.5f) * size.x, (uv.y - 0.5f) * size.y};  // canvas units about the centre
  const float radius = std::min(half.x, half.y);
  // Unit-disc coordinates for the round shapes (stretched with the rect).
  const Vector2 n{half.x > 0 ? p.x / half.x : 0.0f, half.y > 0 ? p.y / half.y : 0.0f};
  switch (kind) {
    case SpriteKind::Rect:
      return roundedBox(p, half, 0);
    case SpriteKind::RoundedRect:
      return roundedBox(p, half, std::clamp(cornerRadius, 0.0f, radius));
    case SpriteKind::Circle:
      return (length(n) - 1.0f) * radius;
    case SpriteKind::Ring: {
      float r = length(n);
      // The larger distance wins, so a point must be inside the disc and outside the hole.
      return std::max(r - 1.0f, mathf::clamp01(innerRadius) - r) * radius;
    }
    case SpriteKind::Needle: {
      float y = uv.y;
      float halfWidth = 0.5f * mathf::lerp(baseWidth, tipWidth, y) * size.x;
      float side = std::fabs(p.x) - halfWidth;
      float ends = std::max(-uv.y, uv.y - 1.0f) * size.y;
      return std::max(side, ends);
    }
    case SpriteKind::Triangle: {
      // Vertices (-0.8, -0.8), (-0.8, 0.8), (0.8, 0) of the unit square; edges as half planes.
      Vector2 q = n;
      float left = -0.8f - q.x;
      constexpr float inv = 0.89442719f;  // 1 / sqrt(1 + 0.5^2)
      float upper = (q.y - (0.4f - 0.5f * q.x)) * inv;
      float lower = (-q.y - (0.4f - 0.5f * q.x)) * inv;
      // Inside only when all three half planes are negative.
      return std::max({left, upper, lower}) * radius;
    }
    case SpriteKind::Cross:
    case SpriteKind::Plus: {
      Vector2 q = kind == SpriteKind::Cross ? rotate45(n) : n;
      float t = mathf::clamp01(thickness) * 0.5f;
      float reach = kind == SpriteKind::Cross ? 1.1f : 0.9f;
      // The smaller distance wins, so the two bars form a union.
      return std::min(roundedBox(q, {reach, t}, 0), roundedBox(q, {t, reach}, 0)) * radius;
    }
    case SpriteKind::Star: {
      int k = std::max(points, 2);
      float r = length(n);
      float angle = std::atan2(n.x, n.y);  // 0 at the top, so one tip points up
      float sector = 2.0f * mathf::kPi / float(k);
      // With 5 points a sector is 72 degrees: angle 0 gives 1, angle 36 gives 0.
      float a = std::fabs(mathf::repeat(angle, sector) - sector * 0.5f) / (sector * 0.5f);  // 1 at a tip, 0 between
      float edge = mathf::lerp(mathf::clamp01(innerRadius > 0 ? innerRadius : 0.45f), 1.0f, a);
      return (r - edge) * radius;
    }
    case SpriteKind::Check: {
      float t = mathf::clamp01(thickness) * 0.5f;
      float d =
          std::min(capsule(n, {-0.65f, 0.05f}, {-0.2f, -0.45f}, t), capsule(n, {-0.2f, -0.45f}, {0.7f, 0.55f}, t));
      return d * radius;
    }
  }
  return 1.0f;
}

float SpriteShape::alphaAt(Vector2 uv, Vector2 size) const {
  if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) return 0;
  float d = signedDistance(uv, size);
  float s = std::max(softness, 1e-4f);
  // With softness 1.5, d = -0.75 gives 1 and d = 0.75 gives 0. The floor on s avoids dividing by
  // zero.
  return mathf::clamp01(0.5f - d / s);
}

}  // namespace zk::ui
