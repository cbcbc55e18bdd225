/*
 * Stores keyframes in time order and interpolates between the two that surround a given time.
 * Evaluation uses a binary search, so it relies on the order that setKeys establishes and the key
 * edits preserve. Bulk loading accepts keys that share a time, while adding or moving a single key
 * refuses a clash.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace zk {
namespace {

bool byTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Needs k0.time < k1.time, since it divides by the gap. With flat tangents, going from value 0 at
// time 0 to 10 at time 1, t = 0.25 gives h01 = 0.15625 and a result of 1.5625.
float hermite(const Keyframe& k0, const Keyframe& k1, float t) {
  float dt = k1.time - k0.time;
  // An infinite tangent would turn the sum into infinity or NaN; instead the segment holds its
  // left value until the next key.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  float s = (t - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { setKeys(std::move(keys)); }

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  // A NaN time has no place in the order (and would break the sort).
  std::erase_if(keys_, [](const Keyframe& k) { return std::isnan(k.time); });
  std::stable_sort(keys_.begin(), keys_.end(), byTime);
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

float AnimationCurve::evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  if (!(t > first.time)) return first.value;  // also catches NaN
  // Together with the check above, this guarantees that the search finds a key with another before
  // it. For keys at 0, 1, 1, 2, t = 1 starts from the second of the pair.
  if (t >= last.time) return last.value;
  // First key after t; t lies in [prev.time, next.time) with prev.time < next.time.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  return hermite(*(next - 1), *next, t);
}

int AnimationCurve::addKey(Keyframe key) {
  if (std::isnan(key.time)) return -1;
  // This is the first key not earlier than the new one, so a key with an equal time can only be
  // here.
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key, byTime);
  if (at != keys_.end() && at->time == key.time) return -1;
  auto index = at - keys_.begin();  // before insert, which may reallocate
  keys_.insert(at, key);
  return int(index);
}

int AnimationCurve::moveKey(int index, Keyframe key) {
  if (index < 0 || index >= length() || std::isnan(key.time)) return -1;
  // Clashes are ruled out before the erase, so the addKey below cannot refuse and lose the key.
  // Skipping the key's own index lets its value change at an unchanged time.
  for (int i = 0; i < length(); ++i) {
    if (i != index && keys_[size_t(i)].time == key.time) return index;
  }
  keys_.erase(keys_.begin() + index);
  return addKey(key);
}

bool AnimationCurve::removeKey(int index) {
  if (index < 0 || index >= length()) return false;
  keys_.erase(keys_.begin() + index);
  return true;
}

}  // namespace zk
