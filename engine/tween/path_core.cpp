/*
 * Builds lists of offsets for punches and shakes, and plays such a list back around a captured
 * start value. The builders leave the last offset at zero, which is what brings the target home at
 * the end.
 */
#include "engine/tween/path_core.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace zk::tween {

int pathSegmentCount(float duration, int vibrato) {
  // The cap comes before the conversion because an out-of-range float to int is undefined. The
  // minimum of 2 keeps the n - 1 divisors below nonzero.
  float n = float(vibrato) * duration;
  return n >= 2 ? (n < 1e6f ? int(n) : 1000000) : 2;  // also 2 for NaN
}

std::vector<Vector3> punchOffsets(Vector3 punch, float duration, int vibrato, float elasticity) {
  int n = pathSegmentCount(duration, vibrato);
  elasticity = mathf::clamp01(elasticity);
  std::vector<Vector3> out(static_cast<size_t>(n));
  for (int i = 0; i < n - 1; i++) {
    // With n = 5 and elasticity 1 the factors are 1, -0.75, 0.5, -0.25 and the final 0.
    float size = float(n - 1 - i) / float(n - 1);
    out[size_t(i)] = punch * (i % 2 == 0 ? size : -size * elasticity);
  }
  return out;  // the last stays zero
}

std::vector<Vector3> shakeOffsets(Random& random, Vector3 strength, float duration, int vibrato, bool fadeOut) {
  int n = pathSegmentCount(duration, vibrato);
  std::vector<Vector3> out(static_cast<size_t>(n));
  for (int i = 0; i < n - 1; i++) {
    // Uniform on the unit sphere.
    float z = random.range(-1.0f, 1.0f);
    float a = random.range(0.0f, 2 * mathf::kPi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vector3 dir{r * std::cos(a), r * std::sin(a), z};
    float size = fadeOut ? float(n - 1 - i) / float(n - 1) : 1.0f;
    out[size_t(i)] = Vector3::scale(dir, strength) * size;
  }
  return out;
}

PathCore::PathCore(Function<Vector3()> get, Function<void(Vector3)> set, std::vector<Vector3> offsets)
    : get_(std::move(get)), set_(std::move(set)), offsets_(std::move(offsets)) {}

// The relative flag is ignored, as the offsets already count from the start.
void PathCore::begin(bool) { start_ = get_(); }

void PathCore::apply(float t, const EaseCurve& ease) {
  size_t n = offsets_.size();
  if (n == 0) {
    set_(start_);
    return;
  }
  float x = mathf::clamp01(t) * float(n);
  // At t = 1, x equals n; the clamp keeps the last segment, with local time 1.
  size_t i = std::min(size_t(x), n - 1);
  Vector3 from = i == 0 ? Vector3::zero() : offsets_[i - 1];
  Vector3 to = offsets_[i];
  set_(start_ + from + (to - from) * ease(x - float(i)));
}

}  // namespace zk::tween
