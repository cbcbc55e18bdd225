#pragma once
// 4x4 affine transform matrix, column-major (element (row, col) at m[col * 4 + row]), acting on column vectors.
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace zk {

struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Matrix4 identity() { return {}; }
  // Scales, then rotates, then translates.
  static Matrix4 trs(Vector3 position, Quaternion rotation, Vector3 scale);

  constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
  constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }

  Matrix4 operator*(const Matrix4& o) const;
  // Affine transforms: the bottom row is taken to be (0, 0, 0, 1).
  Vector3 multiplyPoint(Vector3 p) const;
  Vector3 multiplyVector(Vector3 v) const;  // ignores translation
  Vector3 position() const { return {m[12], m[13], m[14]}; }
  // A singular matrix (e.g. a zero scale) inverts to identity rather than to infinities.
  Matrix4 inverse() const;

  bool operator==(const Matrix4& o) const;  // element-wise within 1e-6
};

}  // namespace zk
