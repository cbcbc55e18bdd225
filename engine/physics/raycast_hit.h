#pragma once
// Scene queries: what they may hit and what they report.
#include <cstdint>

#include "engine/math/vector3.h"
#include "engine/physics/physics_ids.h"

namespace zk::physics {

struct QueryFilter {
  uint32_t layerMask = ~0u;  // bit n: layer n may be hit
  bool hitTriggers = true;
  BodyId ignoreBody;  // e.g. the caster's own body
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  ColliderId collider;
  BodyId body;             // null for a static collider
  uint64_t owner = 0;      // the collider's
  uint64_t bodyOwner = 0;  // the body's, 0 without a body
};

}  // namespace zk::physics
