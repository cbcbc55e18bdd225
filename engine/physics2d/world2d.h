#pragma once
// A 2D physics world for small boards (the drop mini-game), stepped only by its owner.
//
// Stepping: the world never advances by itself, and the game clock does not drive it (that rule is the 3D
// world's). Its owner calls step(dt), which advances exactly dt with fixed solver iterations; an owner that runs
// a fixed step of its own (PhysicsRoot2D) makes the motion independent of the frame rate. The same calls in the
// same order give bit-identical results.
//
// Units: metres, kilograms, seconds, radians; y up. Keep bodies between about 0.1 and 10 m: the solver's
// tolerances (contact slop 5 mm, sleep below 1 cm/s) are tuned for that range, and a body moves at most 2 units
// in one step. A board laid out in canvas units is therefore scaled (PhysicsRoot2D: 100 canvas units = 1 m):
// in canvas units a ball could fall no faster than 2 units per step, 120 units a second at 60 steps a second.
//
// Contacts are gathered during a step and read afterwards through events(). Everything is reached through
// handles; a stale or null handle is logged and answered with a default value, never a crash.
#include <memory>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/physics2d/body_def.h"
#include "engine/physics2d/collider_def.h"
#include "engine/physics2d/contact_event.h"
#include "engine/physics2d/physics2d_ids.h"

namespace zk::physics2d {

namespace internal {
class World2DImpl;
}

class World2D {
 public:
  explicit World2D(Vector2 gravity = {0, -9.81f});
  ~World2D();
  World2D(const World2D&) = delete;
  World2D& operator=(const World2D&) = delete;

  // --- World ---
  Vector2 gravity() const;
  void setGravity(Vector2 g);
  // Advances exactly dt seconds (dt > 0), then fills events().
  void step(float dt);
  // The contacts of the last step, after those that ended between the steps (bodies removed or disabled).
  const std::vector<ContactEvent>& events() const;
  size_t bodyCount() const;
  size_t colliderCount() const;

  // --- Bodies ---
  BodyId createBody(const BodyDef& def);
  // Removes the body and its colliders at once; their touching contacts end.
  void destroyBody(BodyId body);
  bool isValid(BodyId body) const;
  uint64_t owner(BodyId body) const;
  StringId tag(BodyId body) const;
  void setTag(BodyId body, StringId tag);
  // A disabled body leaves the simulation (its contacts end) until enabled again.
  void setEnabled(BodyId body, bool enabled);
  bool isEnabled(BodyId body) const;

  BodyType type(BodyId body) const;
  // Switching type stops the body (velocities and pending forces dropped) and ends its contacts.
  void setType(BodyId body, BodyType type);

  Vector2 position(BodyId body) const;
  float angle(BodyId body) const;
  // Teleports (no sweep) and wakes the body.
  void setTransform(BodyId body, Vector2 position, float angle);
  void setPosition(BodyId body, Vector2 position) { setTransform(body, position, angle(body)); }
  // A kinematic body travels to the target during the next step, pushing what it meets, and keeps its own
  // velocity afterwards. Any other body is teleported there at the start of the next step.
  void movePosition(BodyId body, Vector2 position);

  Vector2 velocity(BodyId body) const;
  void setVelocity(BodyId body, Vector2 velocity);  // wakes the body; ignored on a static body
  float angularVelocity(BodyId body) const;
  void setAngularVelocity(BodyId body, float radiansPerSecond);

  // At the centre of mass. Each wakes the body; only dynamic bodies take forces.
  void addForce(BodyId body, Vector2 force, ForceMode mode = ForceMode::Force);
  // Also turns the body by (point - centre of mass) x force.
  void addForceAtPosition(BodyId body, Vector2 force, Vector2 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(BodyId body, float torque, ForceMode mode = ForceMode::Force);

  float mass(BodyId body) const;  // from the colliders' densities; 0 for static and kinematic bodies
  Vector2 worldCenterOfMass(BodyId body) const;
  float gravityScale(BodyId body) const;
  void setGravityScale(BodyId body, float scale);
  float linearDamping(BodyId body) const;
  void setLinearDamping(BodyId body, float damping);  // >= 0
  void setFixedRotation(BodyId body, bool fixed);

  // A body falls asleep on its own after half a second below 1 cm/s (unless sleeping is not allowed); a
  // sleeping body does not move until something touches it, a force is added or it is woken. Putting a body
  // to sleep stops it.
  bool isAwake(BodyId body) const;
  void sleep(BodyId body);
  void wakeUp(BodyId body);
  void setSleepingAllowed(BodyId body, bool allowed);

  // --- Colliders ---
  // Null for a missing body or a degenerate shape (logged).
  ColliderId createCollider(const ColliderDef& def);
  void destroyCollider(ColliderId collider);
  bool isValid(ColliderId collider) const;
  uint64_t owner(ColliderId collider) const;
  BodyId body(ColliderId collider) const;
  Shape shape(ColliderId collider) const;
  bool isSensor(ColliderId collider) const;
  void setSensor(ColliderId collider, bool sensor);
  Material material(ColliderId collider) const;
  // Friction and restitution also apply to contacts already touching; a new density recomputes the mass.
  void setMaterial(ColliderId collider, const Material& material);

  // --- Point queries (current poses, no step needed; edges contain no point) ---
  bool containsPoint(ColliderId collider, Vector2 worldPoint) const;
  // Every enabled collider containing the point, sensors included, in slot order. Returns how many.
  size_t overlapPoint(Vector2 worldPoint, std::vector<ColliderId>& out) const;

 private:
  std::unique_ptr<internal::World2DImpl> impl_;
};

}  // namespace zk::physics2d
