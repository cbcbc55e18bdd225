/*
 * Small value types for 2D and 3D vectors, with the arithmetic and geometry that the rotation and
 * particle code builds on. Operators return new values, and the compound assignments are written
 * in terms of them. Length-based helpers treat tiny vectors as zero instead of dividing by them,
 * so callers can test a normalised result against exact zero to detect a missing direction.
 */
#pragma once
// Engine vectors: left-handed, x right, y up, z forward; all angles in degrees.
#include <cmath>

namespace zk {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Does not check s; normalized() tests the length before it divides.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // Same conventions as Vector3: tiny vectors normalise to zero, equality is approximate, lerp clamps t.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vector2();
  }
  // The bound is on the squared distance, so vectors less than 1e-5 apart compare equal. Such
  // equality is not transitive: a == b and b == c do not imply a == c.
  bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

  static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 lerp(Vector2 a, Vector2 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Skips the square root, so it suits comparisons; compare it with a squared limit.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Vectors of length <= 1e-5 normalise to zero.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  // Equality is approximate: squared distance below 1e-10.
  bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

  static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Follows the axis convention above: right x up = forward. The length is |a||b| sin of the angle
  // between them, so parallel vectors give zero.
  static constexpr Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // t is clamped to [0, 1].
  static Vector3 lerp(Vector3 a, Vector3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  // t outside [0, 1] extrapolates: 1.5 lands half the distance past b.
  static constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.magnitude();
    // Returning the target itself, not a computed point, lets repeated calls arrive exactly and
    // never overshoot. The zero test also guards the division below when maxDelta is negative,
    // which otherwise moves away from the target.
    if (dist == 0 || dist <= maxDelta) return target;
    return current + d / dist * maxDelta;
  }
  // Degrees; 0 when either vector is (nearly) zero.
  static float angle(Vector3 a, Vector3 b) {
    // The product of two squared lengths can leave float's range for very small or very large
    // vectors, so it is formed in double.
    double denom = std::sqrt(double(a.sqrMagnitude()) * double(b.sqrMagnitude()));
    if (denom < 1e-15) return 0;
    double c = double(dot(a, b)) / denom;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return float(std::acos(c) * 57.29577951308232);
  }
  static Vector3 projectOnPlane(Vector3 v, Vector3 normal) {
    float sq = normal.sqrMagnitude();
    if (sq < 1e-15f) return v;
    // Dividing by the squared length means the normal need not be a unit vector. For v = (1, 2, 3)
    // and normal (0, 2, 0), the factor is 4 / 4 = 1 and the result (1, 0, 3). A near-zero normal
    // defines no plane, so v comes back unchanged above.
    return v - normal * (dot(v, normal) / sq);
  }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace zk
