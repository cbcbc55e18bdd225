#pragma once
// Contact reports of one step, delivered after it.
#include <cstdint>
#include <span>

#include "engine/math/vector3.h"
#include "engine/physics/physics_ids.h"

namespace zk::physics {

enum class ContactKind : uint8_t { Collision, Trigger };
enum class ContactPhase : uint8_t { Enter, Stay, Exit };

struct ContactPoint {
  Vector3 point;         // world
  Vector3 normal;        // unit, pointing from B toward A
  float separation = 0;  // negative when penetrating
};

// One pair of colliders. For a collision, A is on a dynamic body; for a trigger, A is the trigger.
struct ContactEvent {
  ContactKind kind = ContactKind::Collision;
  ContactPhase phase = ContactPhase::Enter;
  ColliderId colliderA, colliderB;
  BodyId bodyA, bodyB;                      // null for a static collider
  uint64_t ownerA = 0, ownerB = 0;          // collider owners
  uint64_t bodyOwnerA = 0, bodyOwnerB = 0;  // body owners, 0 without a body
  // Velocity of A's body minus B's, taken before the step resolved the contact (the impact velocity).
  Vector3 relativeVelocity;
  // Collisions, enter and stay only; points into the world's buffer, valid until the next step.
  std::span<const ContactPoint> contacts;
};

}  // namespace zk::physics
