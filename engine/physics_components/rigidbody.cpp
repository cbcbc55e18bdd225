/*
 * Keeps a game object's transform and its body in the physics world in agreement, and passes body
 * calls through to that world. The body exists from awake until onDestroy; outside that span the
 * getters fall back to the transform, the creation values or a zero, and the setters reach no
 * body. The syncedStamp field ties the two poses together: while it equals the transform's
 * hierarchy stamp the body's pose is read, otherwise the transform's is.
 */
#include "engine/physics_components/rigidbody.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics_components/collider.h"
#include "engine/physics_components/physics_system.h"

namespace zk {

// Null before awake and after onDestroy, which is why callers test it before using id_.
physics::PhysicsWorld* Rigidbody::world() const { return system_ ? &system_->physicsWorld() : nullptr; }

void Rigidbody::awake() {
  system_ = &Component::world().system<PhysicsSystem>();
  def.position = transform().position();
  def.rotation = transform().rotation();
  def.owner = instanceId();
  id_ = world()->createBody(def);
  syncedStamp = transform().hierarchyStamp();
  system_->addBody(this);
  // Colliders that woke before the body join it now.
  std::vector<Collider*> colliders;
  gameObject()->getComponentsInChildren(colliders, true);
  // Skips a collider whose own parent lookup finds a different Rigidbody, such as one on a child
  // object with its own body.
  for (Collider* c : colliders)
    if (c->getComponentInParent<Rigidbody>() == this) c->attachTo(this);
}

// The object may have moved while the body was disabled, so its pose is copied over before the
// body takes part again.
void Rigidbody::onEnable() {
  if (auto* w = world()) {
    w->setPosition(id_, transform().position());
    w->setRotation(id_, transform().rotation());
    w->setEnabled(id_, true);
    syncedStamp = transform().hierarchyStamp();
  }
}

void Rigidbody::onDisable() {
  if (auto* w = world()) w->setEnabled(id_, false);
}

// The id must still be valid for destroyBody, so system_ is cleared last; that also makes a second
// call return early.
void Rigidbody::onDestroy() {
  if (!system_) return;
  system_->removeBody(this);
  system_->physicsWorld().destroyBody(id_);
  system_ = nullptr;
}

// Game code that moved the object since the last write-back has teleported the body: until the next step
// syncs it, the object's pose is the body's (so a blend that reads the body builds on the move, not under it).
bool Rigidbody::objectMovedSinceSync() const { return world() && transform().hierarchyStamp() != syncedStamp; }

void Rigidbody::takeObjectMove() {
  if (!objectMovedSinceSync()) return;
  world()->setPosition(id_, transform().position());
  world()->setRotation(id_, transform().rotation());
  syncedStamp = transform().hierarchyStamp();
}

Vector3 Rigidbody::position() const {
  return world() && !objectMovedSinceSync() ? world()->position(id_) : transform().position();
}
void Rigidbody::setPosition(Vector3 p) {
  // The stamp refresh below marks the whole pose as synced. If game code had just rotated the
  // object, the body would keep its old rotation without this call, since only the position is
  // written here.
  takeObjectMove();
  // Read before the transform write so the system can tell whether this write is the only change
  // since its own stamp. With that stamp at 40, a value of 40 here moves it forward; 43 leaves it
  // at 40, so the other moves still show.
  uint64_t before = Transform::globalStamp();
  if (auto* w = world()) w->setPosition(id_, p);
  transform().setPosition(p);
  syncedStamp = transform().hierarchyStamp();
  if (system_) system_->noteBodyWrite(before);
}
Quaternion Rigidbody::rotation() const {
  return world() && !objectMovedSinceSync() ? world()->rotation(id_) : transform().rotation();
}
void Rigidbody::setRotation(Quaternion q) {
  takeObjectMove();
  uint64_t before = Transform::globalStamp();
  if (auto* w = world()) w->setRotation(id_, q);
  transform().setRotation(q);
  syncedStamp = transform().hierarchyStamp();
  if (system_) system_->noteBodyWrite(before);
}
Vector3 Rigidbody::velocity() const { return world() ? world()->velocity(id_) : Vector3{}; }
void Rigidbody::setVelocity(Vector3 v) {
  if (auto* w = world()) w->setVelocity(id_, v);
}
Vector3 Rigidbody::angularVelocity() const { return world() ? world()->angularVelocity(id_) : Vector3{}; }
void Rigidbody::setAngularVelocity(Vector3 v) {
  if (auto* w = world()) w->setAngularVelocity(id_, v);
}
void Rigidbody::addForce(Vector3 f, physics::ForceMode mode) {
  if (auto* w = world()) w->addForce(id_, f, mode);
}
void Rigidbody::addForceAtPosition(Vector3 f, Vector3 p, physics::ForceMode mode) {
  if (auto* w = world()) w->addForceAtPosition(id_, f, p, mode);
}
void Rigidbody::addTorque(Vector3 t, physics::ForceMode mode) {
  if (auto* w = world()) w->addTorque(id_, t, mode);
}
// Unlike setPosition, this leaves the transform and syncedStamp alone and only hands the target to
// the physics world.
void Rigidbody::movePosition(Vector3 p) {
  if (auto* w = world()) w->movePosition(id_, p);
}
void Rigidbody::moveRotation(Quaternion q) {
  if (auto* w = world()) w->moveRotation(id_, q);
}
// setMass does not write to def, so without a body this gives the creation value.
float Rigidbody::mass() const { return world() ? world()->mass(id_) : def.mass; }
void Rigidbody::setMass(float m) {
  if (auto* w = world()) w->setMass(id_, m);
}
bool Rigidbody::isKinematic() const { return world() ? world()->isKinematic(id_) : def.kinematic; }
void Rigidbody::setKinematic(bool k) {
  if (auto* w = world()) w->setKinematic(id_, k);
}
bool Rigidbody::useGravity() const { return world() ? world()->useGravity(id_) : def.useGravity; }
void Rigidbody::setUseGravity(bool g) {
  if (auto* w = world()) w->setUseGravity(id_, g);
}
uint32_t Rigidbody::constraints() const { return world() ? world()->constraints(id_) : def.constraints; }
void Rigidbody::setConstraints(uint32_t flags) {
  if (auto* w = world()) w->setConstraints(id_, flags);
}
Vector3 Rigidbody::centerOfMass() const { return world() ? world()->centerOfMass(id_) : Vector3{}; }
void Rigidbody::setCenterOfMass(Vector3 c) {
  if (auto* w = world()) w->setCenterOfMass(id_, c);
}
void Rigidbody::resetCenterOfMass() {
  if (auto* w = world()) w->resetCenterOfMass(id_);
}
bool Rigidbody::isSleeping() const { return world() ? world()->isSleeping(id_) : false; }
void Rigidbody::wakeUp() {
  if (auto* w = world()) w->wakeUp(id_);
}

}  // namespace zk
