/*
 * Mirrors a game object's collider into the 3D physics world. awake() creates it at the object's
 * world pose, then hands it to a Rigidbody above, if there is one with a body. A static collider
 * is placed again by syncStaticPose() when its object has moved, while an attached one keeps a
 * pose local to its body. system_ is null before awake() and after onDestroy(), and the calls in
 * between depend on it.
 */
#include "engine/physics_components/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics_components/physics_system.h"
#include "engine/physics_components/rigidbody.h"

namespace zk {

void Collider::awake() {
  system_ = &world().system<PhysicsSystem>();
  physics::ColliderDef def;
  // Read once: later changes to the size, radius, mesh or scale do not reach the collider.
  def.shape = shape(*system_);
  def.position = transform().position();
  def.rotation = transform().rotation();
  def.center = center;
  def.isTrigger = isTrigger;
  def.material = initialMaterial;
  def.layer = uint32_t(layer);
  def.owner = instanceId();
  def.enabled = isActiveAndEnabled();
  id_ = system_->physicsWorld().createCollider(def);
  syncedStamp = transform().hierarchyStamp();
  Rigidbody* rb = getComponentInParent<Rigidbody>();
  if (rb && rb->id()) attachTo(rb);
  // Follows attachTo() so that a collider with a body is not listed among the static ones.
  system_->addCollider(this);
}

void Collider::attachTo(Rigidbody* body) {
  if (!system_ || body == body_) return;
  auto& pw = system_->physicsWorld();
  body_ = body;
  // The shape sits where this object sits relative to the body's origin.
  Transform& bt = body->transform();
  // An unturned, unscaled object 2 to the right of its body, with center (0, 1, 0), gets the local
  // position (2, 1, 0).
  Vector3 local = bt.inverseTransformPoint(transform().transformPoint(center));
  Quaternion localRot = Quaternion::inverse(bt.rotation()) * transform().rotation();
  pw.setBody(id_, body->id());
  pw.setLocalPose(id_, local, localRot);
  // Filed anew now that body_ is set: removal drops it from the static list, and adding puts back
  // only its owner entry.
  system_->removeCollider(this);
  system_->addCollider(this);
}

void Collider::syncStaticPose() {
  if (!system_ || body_) return;
  system_->physicsWorld().setPose(id_, transform().position(), transform().rotation());
  syncedStamp = transform().hierarchyStamp();
}

void Collider::onEnable() {
  if (!system_) return;
  // Moves made while disabled were not tracked, so the pose is refreshed before the collider takes
  // part again.
  syncStaticPose();
  system_->physicsWorld().setEnabled(id_, true);
  system_->addCollider(this);
}

void Collider::onDisable() {
  if (!system_) return;
  system_->physicsWorld().setEnabled(id_, false);
  // Only enabled static colliders are checked for moves before each step.
  system_->setStaticTracking(this, false);
}

void Collider::onDestroy() {
  if (!system_) return;
  // Once unregistered, contacts still waiting for delivery no longer find this collider and are
  // dropped.
  system_->removeCollider(this);
  system_->physicsWorld().destroyCollider(id_);
  system_ = nullptr;
}

physics::PhysicsMaterial Collider::material() const {
  return system_ ? system_->physicsWorld().material(id_) : initialMaterial;
}

void Collider::setMaterial(const physics::PhysicsMaterial& m) {
  if (system_) system_->physicsWorld().setMaterial(id_, m);
}

physics::ColliderShape BoxCollider::shape(PhysicsSystem&) {
  Vector3 s = Vector3::scale(size, transform().lossyScale());
  return physics::ColliderShape::box(s);
}

physics::ColliderShape SphereCollider::shape(PhysicsSystem&) { return physics::ColliderShape::sphere(radius); }

physics::ColliderShape CapsuleCollider::shape(PhysicsSystem&) {
  return physics::ColliderShape::capsule(radius, height);
}

physics::ColliderShape MeshCollider::shape(PhysicsSystem& system) {
  if (!mesh || mesh->indices.size() < 3) {
    log::get("physics")->error("{}: mesh collider without triangles; using a small box", gameObject()->name());
    return physics::ColliderShape::box({0.1f, 0.1f, 0.1f});
  }
  physics::MeshId id = system.meshFor(mesh.get(), mesh->vertices, mesh->indices);
  // The scale goes with each collider, so instances of different sizes can share one mesh.
  return physics::ColliderShape::triangleMesh(id, transform().lossyScale());
}

}  // namespace zk
