#pragma once
// Keyframed float curve: cubic Hermite between keys, holding the end values outside the key range.
#include <span>
#include <vector>

namespace zk {

struct Keyframe {
  float time = 0, value = 0;
  // Slopes (value per unit time) arriving at and leaving the key. An infinite slope makes the segment a step.
  float inTangent = 0, outTangent = 0;
  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v) : time(t), value(v) {}
  constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
  constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; keys sharing a time keep their given order; keys with a NaN time are dropped.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Two keys with flat tangents: slow start and slow end.
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
  // A straight line: both tangents are the slope between the keys (flat when t0 == t1).
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  static AnimationCurve constant(float t0, float t1, float value);

  // 0 for an empty curve. Never allocates.
  float evaluate(float t) const;
  float operator()(float t) const { return evaluate(t); }

  // Inserts in time order and returns the new index, or -1 (curve unchanged) if a key already has that time or
  // the time is NaN.
  int addKey(Keyframe key);
  // Replaces key `index` and re-sorts; returns its new index. If another key already has the new time the curve
  // is unchanged and `index` is returned; an invalid index or a NaN time returns -1.
  int moveKey(int index, Keyframe key);
  // False for an invalid index.
  bool removeKey(int index);

  std::span<const Keyframe> keys() const { return keys_; }
  void setKeys(std::vector<Keyframe> keys);  // sorted as by the constructor
  int length() const { return int(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[size_t(index)]; }

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace zk
