#pragma once
// Conversions between engine maths and Bullet. Both use the same numbers (no handedness flip): rotations
// pass through as they are.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace zk::physics::internal {

inline btVector3 toBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 toZk(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion toZk(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Callers may hand in slightly denormalised or zero rotations; Bullet needs unit ones.
inline btQuaternion toBt(Quaternion q) {
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (!(n > 1e-8f)) return btQuaternion::getIdentity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

inline btTransform toBt(Vector3 position, Quaternion rotation) { return btTransform(toBt(rotation), toBt(position)); }

inline bool isFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool isFinite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace zk::physics::internal
