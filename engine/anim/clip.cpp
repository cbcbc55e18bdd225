#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>

namespace zk::anim {

float Clip::localTime(float elapsed) const {
  if (elapsed <= 0) return 0;
  if (!loop) return std::min(elapsed, length);
  return std::fmod(elapsed, length);
}

namespace {

// The segment holding t and the eased fraction along it; a == b outside the key range.
struct Segment {
  const Key* a;
  const Key* b;
  float s;
};

Segment locate(const std::vector<Key>& keys, float t) {
  if (t <= keys.front().t) return {&keys.front(), &keys.front(), 0};
  if (t >= keys.back().t) return {&keys.back(), &keys.back(), 0};
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.t; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  float span = b.t - a.t;
  float s = span > 0 ? (t - a.t) / span : 1.0f;
  return {&a, &b, tween::evaluate(a.ease, s)};
}

}  // namespace

Vector3 sampleVector(const std::vector<Key>& keys, float t) {
  Segment g = locate(keys, t);
  Vector3 a{g.a->v[0], g.a->v[1], g.a->v[2]};
  if (g.a == g.b) return a;
  Vector3 b{g.b->v[0], g.b->v[1], g.b->v[2]};
  // Unclamped, so overshooting eases (back, elastic) overshoot the pose too.
  return a + (b - a) * g.s;
}

Quaternion sampleRotation(const std::vector<Key>& keys, float t) {
  Segment g = locate(keys, t);
  Quaternion a{g.a->v[0], g.a->v[1], g.a->v[2], g.a->v[3]};
  if (g.a == g.b) return a;
  Quaternion b{g.b->v[0], g.b->v[1], g.b->v[2], g.b->v[3]};
  return Quaternion::slerp(a, b, g.s);
}

}  // namespace zk::anim
