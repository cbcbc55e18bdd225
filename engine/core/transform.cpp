/*
 * Keeps the parent-child tree and converts between local and world poses. World values are derived
 * by walking up the parents, while the world setters convert into the parent's space and go
 * through the local setters. A parent link and the parent's child list must change together, which
 * setParent does before it tells the game object.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace zk {

void Transform::computeWorldPose(Vector3& position, Quaternion& rotation) const {
  if (parent_) {
    position = parent_->transformPoint(localPosition_);
    rotation = parent_->rotation() * localRotation_;
  } else {
    position = localPosition_;
    rotation = localRotation_;
  }
}

void Transform::setPosition(Vector3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(Quaternion q) {
  setLocalRotation(parent_ ? Quaternion::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::transformPoint(Vector3 local) const {
  // Scale, then rotate, then translate: with scale 2, no rotation and position (1, 0, 0), local
  // (3, 0, 0) becomes (7, 0, 0) before the parent applies.
  Vector3 p = localPosition_ + localRotation_ * Vector3::scale(localScale_, local);
  return parent_ ? parent_->transformPoint(p) : p;
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  Vector3 r = Quaternion::inverse(localRotation_) * (p - localPosition_);
  // A zero scale flattens its axis, so the local coordinate cannot be recovered and reads as 0.
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  // Refusing itself and its own descendants keeps the tree free of cycles, which would make the
  // parent walks endless.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  bool wasActive = gameObject_->activeInHierarchy();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  touch();
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // Here a zero parent scale leaves the value undivided: world scale 6 becomes 3 under a parent
    // scale of 2, but stays 6 under 0.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    setLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  gameObject_->onHierarchyChanged(wasActive);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name() == name) {
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // Only an empty path leaves t at the start, so it yields null, not this transform.
  return const_cast<Transform*>(t == this ? nullptr : t);
}

bool Transform::isChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

size_t Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return size_t(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // Clamped after the removal, when the list is one shorter: among 3 siblings, index 3 becomes 2,
  // the last place.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + std::ptrdiff_t(index), this);
}

void Transform::setAsLastSibling() {
  if (parent_) setSiblingIndex(parent_->children_.size());
}

}  // namespace zk
