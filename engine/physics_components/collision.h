#pragma once
// What a component learns of a collision with another collider.
#include <array>

#include "engine/core/game_object.h"
#include "engine/physics/contact_event.h"
#include "engine/physics_components/collider.h"

namespace zk {

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its body, if any
  Vector3 relativeVelocity;        // impact velocity (this body minus the other)
  std::array<physics::ContactPoint, 4> contacts{};
  int contactCount = 0;

  GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

}  // namespace zk
