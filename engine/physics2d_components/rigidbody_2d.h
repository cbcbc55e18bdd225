#pragma once
// A 2D body on a UI object below a PhysicsRoot2D. Its colliders are the Collider2D components on the same object
// and on children that have no Rigidbody2D of their own.
//
// The body starts where the object's pivot is (and turned as the object is); after every step of the root a
// movable body moves its object. Moving the object does not move the body: setPosition moves both. Positions,
// velocities and forces are in world metres in the root's frame (PhysicsRoot2D).
#include <vector>

#include "engine/core/component.h"
#include "engine/physics2d/body_def.h"
#include "engine/physics2d/physics2d_ids.h"
#include "engine/physics2d/world2d.h"

namespace zk {

class PhysicsRoot2D;
class Collider2D;

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(physics2d::BodyType type) { def.type = type; }

  // Creation values; the pose, tag and owner come from the object. Change them through the setters once awake.
  physics2d::BodyDef def;

  PhysicsRoot2D* root() const { return root_; }
  physics2d::BodyId id() const { return id_; }

  Vector2 position() const;
  // Teleports the body; its object follows at once.
  void setPosition(Vector2 position);
  float angle() const;  // radians
  // The body travels there in the next step (kinematic) or jumps there at its start (dynamic).
  void movePosition(Vector2 position);
  Vector2 velocity() const;
  void setVelocity(Vector2 velocity);
  float angularVelocity() const;
  void setAngularVelocity(float radiansPerSecond);
  void addForce(Vector2 force, physics2d::ForceMode mode = physics2d::ForceMode::Force);
  void addForceAtPosition(Vector2 force, Vector2 worldPoint, physics2d::ForceMode mode = physics2d::ForceMode::Force);
  void addTorque(float torque, physics2d::ForceMode mode = physics2d::ForceMode::Force);

  physics2d::BodyType bodyType() const;
  // Stops the body and ends its contacts.
  void setBodyType(physics2d::BodyType type);
  bool isKinematic() const { return bodyType() == physics2d::BodyType::Kinematic; }
  float mass() const;
  float gravityScale() const;
  void setGravityScale(float scale);
  bool isAwake() const;
  bool isSleeping() const { return !isAwake(); }
  // Stops the body until something wakes it.
  void sleep();
  void wakeUp();

  // Moves the object to the body (the root does this after each step).
  void followBody();
  const std::vector<Collider2D*>& colliders() const { return colliders_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // By the root and the colliders.
  void detachFromRoot();
  void addCollider(Collider2D* c);
  void removeCollider(Collider2D* c);

 private:
  physics2d::World2D* world() const;
  PhysicsRoot2D* root_ = nullptr;
  physics2d::BodyId id_;
  std::vector<Collider2D*> colliders_;
  bool enabledBefore_ = false;
};

}  // namespace zk
