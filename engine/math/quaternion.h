#pragma once
// Rotations as unit quaternions (x, y, z, w). Euler angles in degrees, applied z, then x, then y.
#include "engine/math/vector3.h"

namespace zk {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  constexpr Quaternion operator*(Quaternion b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  Vector3 operator*(Vector3 v) const;  // rotates v
  bool operator==(Quaternion o) const { return dot(*this, o) > 1.0f - 1e-6f; }

  static constexpr float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Quaternion euler(float xDeg, float yDeg, float zDeg);
  static Quaternion euler(Vector3 e) { return euler(e.x, e.y, e.z); }
  static Quaternion angleAxis(float deg, Vector3 axis);
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion fromToRotation(Vector3 from, Vector3 to);
  static Quaternion inverse(Quaternion q);
  static Quaternion normalize(Quaternion q);
  // Normalised linear blend along the shortest arc; t clamped to [0, 1].
  static Quaternion lerp(Quaternion a, Quaternion b, float t);
  static Quaternion slerp(Quaternion a, Quaternion b, float t);
  static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static float angle(Quaternion a, Quaternion b);

  // Euler angles in degrees, each in [0, 360); at gimbal lock (x at 90 or 270) z reads 0.
  Vector3 eulerAngles() const;
  Quaternion normalized() const { return normalize(*this); }
};

}  // namespace zk
