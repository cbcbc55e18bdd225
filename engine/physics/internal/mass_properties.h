#pragma once
// Centre of mass and inertia of a body built from several shapes of uniform density.
#include <btBulletDynamicsCommon.h>

#include <span>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider_def.h"

namespace zk::physics::internal {

struct MassPart {
  const btCollisionShape* shape = nullptr;
  Vector3 center;  // relative to the body's origin
  Quaternion rotation;
  float volume = 0;
};

// Volume of a primitive (0 for meshes and degenerate sizes).
float shapeVolume(const ColliderShape& shape);
// Volume-weighted centre of the parts; zero without parts.
Vector3 massCentroid(std::span<const MassPart> parts);
// Diagonal inertia about com, in body axes: each part's own inertia turned into body axes plus the
// parallel-axis term. Off-diagonal terms are dropped (Bullet keeps a diagonal tensor).
btVector3 massInertia(std::span<const MassPart> parts, float mass, Vector3 com);

}  // namespace zk::physics::internal
