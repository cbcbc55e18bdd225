#pragma once
// Contact reports of one step, read after it.
#include <cstdint>

#include "engine/core/string_id.h"
#include "engine/math/vector3.h"
#include "engine/physics2d/physics2d_ids.h"

namespace zk::physics2d {

enum class ContactPhase : uint8_t {
  Begin,  // the pair started touching in this step
  Stay,   // touching since an earlier step, and at least one of the two bodies awake and moving
  End,    // stopped touching, or one side was removed, disabled or changed type since the last step
};

// One pair of colliders, in a fixed order (the same inputs give the same order).
struct ContactEvent {
  ContactPhase phase = ContactPhase::Begin;
  bool sensor = false;  // either side is a sensor
  ColliderId colliderA, colliderB;
  BodyId bodyA, bodyB;
  StringId tagA = 0, tagB = 0;      // the bodies' tags
  uint64_t ownerA = 0, ownerB = 0;  // the colliders' owners
  // Solid Begin and Stay only: the middle of the contact points and the normal from A toward B.
  Vector2 point, normal;

  // The other side's tag as seen from one of the two colliders.
  StringId otherTag(ColliderId self) const { return self == colliderA ? tagB : tagA; }
};

}  // namespace zk::physics2d
