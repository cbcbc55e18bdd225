#pragma once
// What a component learns of a 2D contact, and the interface it implements to hear of them.
#include <string_view>

#include "engine/math/vector3.h"
#include "engine/physics2d/contact_event.h"

namespace zk {

class GameObject;
class Collider2D;
class Rigidbody2D;

struct Contact2D {
  physics2d::ContactPhase phase = physics2d::ContactPhase::Begin;
  Collider2D* collider = nullptr;         // this side's collider
  Collider2D* otherCollider = nullptr;    // never null
  Rigidbody2D* otherRigidbody = nullptr;  // null for a static collider
  GameObject* other = nullptr;            // the other body's object: its Rigidbody2D's, else the collider's own
  std::string_view otherTag;              // that object's tag
  bool sensor = false;                    // either side is a sensor
  // Solid Begin and Stay only, in world metres: where the two touch, and the normal toward the other side.
  Vector2 point, normal;
};

// Implemented by a component on a body's object (a Rigidbody2D's object, or a static collider's own object);
// every enabled one there hears every contact of that body, after the step that found it. A handler may destroy
// either side at once: delivery goes on without touching what it destroyed.
class ContactHandler2D {
 public:
  virtual ~ContactHandler2D() = default;
  virtual void onContactBegin2D(const Contact2D& contact) {}
  // Every step while touching, as long as either body is awake and movable.
  virtual void onContactStay2D(const Contact2D& contact) {}
  virtual void onContactEnd2D(const Contact2D& contact) {}
};

}  // namespace zk
