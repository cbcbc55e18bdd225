#pragma once
// Scalar helpers with the engine's exact edge cases: sign(0) is +1, clamp with min > max is defined, rounding
// halves to even. Angles are in degrees.
#include <climits>
#include <cmath>

namespace zk::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Smallest positive subnormal float; approximately() uses it as the absolute floor near zero.
inline constexpr float kEpsilon = 1.401298e-45f;

inline constexpr float sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// Unlike std::clamp, min > max is defined: below min gives min, otherwise above max gives max.
inline constexpr float clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
inline constexpr int clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
inline constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

inline constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// 0 when a == b, so a degenerate range never divides by zero.
inline constexpr float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

inline bool approximately(float a, float b) {
  float scale = std::fmax(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::fmax(1e-6f * scale, kEpsilon * 8.0f);
}

inline constexpr float moveTowards(float current, float target, float maxDelta) {
  float d = target - current;
  return (d < 0 ? -d : d) <= maxDelta ? target : current + sign(d) * maxDelta;
}

// t wrapped into [0, length]; the clamp absorbs floating error at the upper end.
inline float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float pingPong(float t, float length) {
  t = repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// Shortest signed difference from current to target, in (-180, 180].
inline float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
inline float moveTowardsAngle(float current, float target, float maxDelta) {
  float d = deltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return moveTowards(current, current + d, maxDelta);
}

// Round to nearest, halves to even (2.5 -> 2, 3.5 -> 4), independent of the FPU rounding mode.
inline double roundHalfEven(double v) {
  double f = std::floor(v);
  double diff = v - f;
  if (diff > 0.5) return f + 1.0;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}
inline float round(float v) { return float(roundHalfEven(v)); }
// Saturates outside the int range; NaN gives 0.
inline int roundToInt(float v) {
  if (std::isnan(v)) return 0;
  double r = roundHalfEven(v);
  if (r <= double(INT_MIN)) return INT_MIN;
  if (r >= double(INT_MAX)) return INT_MAX;
  return int(r);
}

}  // namespace zk::mathf
