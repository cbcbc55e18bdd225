#pragma once
// Surface response of a collider. Two touching colliders combine each value as the average of both.

namespace zk::physics {

struct PhysicsMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;  // kept for callers; the solver uses one coefficient, the dynamic one
  float bounciness = 0.0f;

  bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace zk::physics
