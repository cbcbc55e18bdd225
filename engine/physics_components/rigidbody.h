#pragma once
// A rigid body on a game object. Its colliders are the collider components on the same object and its children.
#include "engine/core/component.h"
#include "engine/physics/body_def.h"
#include "engine/physics/physics_ids.h"

namespace zk::physics {
class PhysicsWorld;
}

namespace zk {

class PhysicsSystem;

class Rigidbody : public Component {
 public:
  // Creation values; change them through the setters once awake.
  physics::BodyDef def;

  Vector3 position() const;
  void setPosition(Vector3 p);  // teleports the body and its object
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  Vector3 velocity() const;
  void setVelocity(Vector3 v);
  Vector3 angularVelocity() const;
  void setAngularVelocity(Vector3 w);
  void addForce(Vector3 f, physics::ForceMode mode = physics::ForceMode::Force);
  void addForceAtPosition(Vector3 f, Vector3 worldPoint, physics::ForceMode mode = physics::ForceMode::Force);
  void addTorque(Vector3 t, physics::ForceMode mode = physics::ForceMode::Force);
  void movePosition(Vector3 p);
  void moveRotation(Quaternion q);
  float mass() const;
  void setMass(float m);
  bool isKinematic() const;
  void setKinematic(bool k);
  bool useGravity() const;
  void setUseGravity(bool g);
  uint32_t constraints() const;
  void setConstraints(uint32_t flags);
  Vector3 centerOfMass() const;
  void setCenterOfMass(Vector3 local);
  void resetCenterOfMass();
  bool isSleeping() const;
  void wakeUp();

  physics::BodyId id() const { return id_; }
  // The object's transform stamp after the last pose write-back: a different stamp means game code moved it.
  uint64_t syncedStamp = 0;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  physics::PhysicsWorld* world() const;
  bool objectMovedSinceSync() const;
  void takeObjectMove();
  PhysicsSystem* system_ = nullptr;
  physics::BodyId id_;
};

}  // namespace zk
