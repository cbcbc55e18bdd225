/*
 * Ties a UI object to one body in the root's world. awake() makes the body from the object's pose
 * and takes in colliders made earlier; after that the pose flows from body to object through
 * followBody(), except on a repeated enable, when the object places the body. The remaining calls
 * forward to the world through world(), which is null until awake() succeeds and again once the
 * root or the body is gone; setters then do nothing.
 */
#include "engine/physics2d_components/rigidbody_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics2d_components/collider_2d.h"
#include "engine/physics2d_components/physics_root_2d.h"
#include "engine/ui/rect_transform.h"

namespace zk {

namespace {
constexpr float kDegreesPerRadian = 57.29577951308232f;
}

physics2d::World2D* Rigidbody2D::world() const { return root_ && id_ ? &root_->physicsWorld() : nullptr; }

void Rigidbody2D::awake() {
  auto* rt = gameObject()->transformAs<ui::RectTransform>();
  PhysicsRoot2D* root = getComponentInParent<PhysicsRoot2D>();
  ui::Affine2 pose;
  if (!rt || !root || !root->rootFromLocal(*rt, pose)) {
    log::get("physics2d")
        ->error("{}: a Rigidbody2D needs a UI object below a PhysicsRoot2D; it stays still", gameObject()->name());
    return;
  }
  root_ = root;
  // The object's own origin is its pivot: one at (250, -100) in the root's space, at 100
  // pixelsPerMetre, starts the body at (2.5, -1) metres.
  def.position = root_->toWorld(pose.apply({0, 0}));
  def.angle = pose.rotationDegrees() / kDegreesPerRadian;
  def.tag = stringId(gameObject()->tag());
  def.owner = instanceId();
  def.enabled = isActiveAndEnabled();
  id_ = root_->physicsWorld().createBody(def);
  // Without a body the component ends as if it had found no root, and is never registered there.
  if (!id_) {
    root_ = nullptr;
    return;
  }
  root_->addBody(this);
  // Colliders that were made before the body join it now.
  std::vector<Collider2D*> found;
  gameObject()->getComponentsInChildren(found, true);
  // A collider below a nested Rigidbody2D belongs to that one, and one not yet tied to this root
  // is passed over.
  for (Collider2D* c : found)
    if (c->root() == root_ && c->getComponentInParent<Rigidbody2D>() == this) c->attachTo(this);
}

void Rigidbody2D::onEnable() {
  auto* w = world();
  if (!w) return;
  // Placed again from the object, which may have moved while the body was out of the world.
  if (enabledBefore_) {
    ui::Affine2 pose;
    if (root_->rootFromLocal(*gameObject()->transformAs<ui::RectTransform>(), pose))
      w->setTransform(id_, root_->toWorld(pose.apply({0, 0})), pose.rotationDegrees() / kDegreesPerRadian);
  }
  // The first enable skips the placing above, since awake() has already taken the pose.
  enabledBefore_ = true;
  w->setEnabled(id_, true);
}

void Rigidbody2D::onDisable() {
  if (auto* w = world()) w->setEnabled(id_, false);
}

void Rigidbody2D::onDestroy() {
  if (!world()) return;
  // Colliders that outlive the body stay where they are, as static ones.
  for (Collider2D* c : std::vector<Collider2D*>(colliders_)) c->attachTo(nullptr);
  // Comes after the colliders have moved off the body and before detachFromRoot() clears the
  // handles used here.
  root_->physicsWorld().destroyBody(id_);
  root_->removeBody(this);
  detachFromRoot();
}

// Forgets the handles and destroys nothing. When the root goes first, onDestroy() then finds no
// world and leaves it alone.
void Rigidbody2D::detachFromRoot() {
  root_ = nullptr;
  id_ = {};
}

void Rigidbody2D::addCollider(Collider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}
void Rigidbody2D::removeCollider(Collider2D* c) { std::erase(colliders_, c); }

void Rigidbody2D::followBody() {
  auto* w = world();
  if (!w || w->type(id_) == physics2d::BodyType::Static) return;
  auto* rt = gameObject()->transformAs<ui::RectTransform>();
  auto* parent = dynamic_cast<ui::RectTransform*>(rt->parent());
  ui::Affine2 rootFromParent, parentFromRoot;
  if (!parent || !root_->rootFromLocal(*parent, rootFromParent) || !rootFromParent.inverse(parentFromRoot)) return;
  // The object's position is relative to its parent, so the body's goes back through the parent's
  // map: at (2.5, 1) metres and 100 pixelsPerMetre, below an unturned, unscaled parent at (100,
  // 0), it becomes (150, 100).
  Vector2 local = parentFromRoot.apply(root_->toRootLocal(w->position(id_)));
  Vector3 now = rt->localPosition();
  if (now.x != local.x || now.y != local.y) rt->setLocalPosition({local.x, local.y, now.z});
  // A body at -60 degrees below a parent turned by 30 needs -90, which the object reads back as
  // 270; they differ by -360, whose remainder is 0, so nothing is written.
  float degrees = w->angle(id_) * kDegreesPerRadian - rootFromParent.rotationDegrees();
  // Read back in [0, 360): compared on the circle, so an unturned body never touches its object's rotation.
  if (std::fabs(std::remainder(degrees - rt->localRotationZ(), 360.0f)) > 1e-4f) rt->setLocalRotationZ(degrees);
}

Vector2 Rigidbody2D::position() const { return world() ? world()->position(id_) : Vector2{}; }
void Rigidbody2D::setPosition(Vector2 p) {
  if (auto* w = world()) {
    w->setPosition(id_, p);
    followBody();
  }
}
float Rigidbody2D::angle() const { return world() ? world()->angle(id_) : 0.0f; }
// Unlike setPosition(), leaves the object where it is until the root's step has run.
void Rigidbody2D::movePosition(Vector2 p) {
  if (auto* w = world()) w->movePosition(id_, p);
}
Vector2 Rigidbody2D::velocity() const { return world() ? world()->velocity(id_) : Vector2{}; }
void Rigidbody2D::setVelocity(Vector2 v) {
  if (auto* w = world()) w->setVelocity(id_, v);
}
float Rigidbody2D::angularVelocity() const { return world() ? world()->angularVelocity(id_) : 0.0f; }
void Rigidbody2D::setAngularVelocity(float w) {
  if (auto* pw = world()) pw->setAngularVelocity(id_, w);
}
void Rigidbody2D::addForce(Vector2 f, physics2d::ForceMode mode) {
  if (auto* w = world()) w->addForce(id_, f, mode);
}
void Rigidbody2D::addForceAtPosition(Vector2 f, Vector2 p, physics2d::ForceMode mode) {
  if (auto* w = world()) w->addForceAtPosition(id_, f, p, mode);
}
void Rigidbody2D::addTorque(float t, physics2d::ForceMode mode) {
  if (auto* w = world()) w->addTorque(id_, t, mode);
}
// Falls back to the creation value while there is no body; setBodyType() never writes def.
physics2d::BodyType Rigidbody2D::bodyType() const { return world() ? world()->type(id_) : def.type; }
void Rigidbody2D::setBodyType(physics2d::BodyType type) {
  if (auto* w = world()) w->setType(id_, type);
}
float Rigidbody2D::mass() const { return world() ? world()->mass(id_) : 0.0f; }
float Rigidbody2D::gravityScale() const { return world() ? world()->gravityScale(id_) : def.gravityScale; }
void Rigidbody2D::setGravityScale(float s) {
  if (auto* w = world()) w->setGravityScale(id_, s);
}
bool Rigidbody2D::isAwake() const { return world() && world()->isAwake(id_); }
void Rigidbody2D::sleep() {
  if (auto* w = world()) w->sleep(id_);
}
void Rigidbody2D::wakeUp() {
  if (auto* w = world()) w->wakeUp(id_);
}

}  // namespace zk
