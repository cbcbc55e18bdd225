#pragma once
// Position, rotation and scale of a game object within its parent. World values are derived on demand:
// hierarchies in this game are shallow, so no cached matrices.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace zk {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) {
    localPosition_ = p;
    touch();
  }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q) {
    localRotation_ = q;
    touch();
  }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) {
    localScale_ = s;
    touch();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::euler(e)); }

  Vector3 position() const {
    refreshWorldCache();
    return cachedPosition_;
  }
  void setPosition(Vector3 p);
  Quaternion rotation() const {
    refreshWorldCache();
    return cachedRotation_;
  }
  void setRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }
  Vector3 lossyScale() const;
  void setPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void setForward(Vector3 f) { setRotation(Quaternion::lookRotation(f)); }

  Vector3 transformPoint(Vector3 local) const;
  Vector3 inverseTransformPoint(Vector3 world) const;
  Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 inverseTransformDirection(Vector3 world) const { return Quaternion::inverse(rotation()) * world; }

  void translate(Vector3 delta) { setPosition(position() + delta); }
  // Rotates by Euler angles about the local axes.
  void rotate(Vector3 euler) { setLocalRotation(localRotation_ * Quaternion::euler(euler)); }
  void lookAt(Vector3 target, Vector3 up = Vector3::up()) {
    setRotation(Quaternion::lookRotation(target - position(), up));
  }

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, like re-parenting in an editor.
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t i) const { return children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  // Direct child by name, or a path "a/b".
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform* other) const;
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);
  void setAsLastSibling();
  void setAsFirstSibling() { setSiblingIndex(0); }

  // Changes whenever this transform or one of its parents moved since `stamp` was read; cheap enough to poll
  // every frame (a walk up the hierarchy).
  // Advances on every change of a scene transform (UI rect transforms excluded: nothing physical sits under
  // them); unchanged means no body or collider can have moved.
  static uint64_t globalStamp() { return sceneStamp_; }
  uint64_t hierarchyStamp() const {
    uint64_t s = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) s = s > t->stamp_ ? s : t->stamp_;
    return s;
  }

 private:
  void touch() {
    stamp_ = ++stampCounter_;
    if (!screenSpace_) sceneStamp_ = stamp_;
  }
  // World pose, recomputed only when this transform or a parent moved since it was cached.
  void refreshWorldCache() const {
    uint64_t s = hierarchyStamp();
    if (s == cacheStamp_ && cacheValid_) return;
    computeWorldPose(cachedPosition_, cachedRotation_);
    cacheStamp_ = s;
    cacheValid_ = true;
  }
  void computeWorldPose(Vector3& position, Quaternion& rotation) const;
  mutable Vector3 cachedPosition_;
  mutable Quaternion cachedRotation_;
  mutable uint64_t cacheStamp_ = 0;
  mutable bool cacheValid_ = false;
  static inline uint64_t stampCounter_ = 0;
  static inline uint64_t sceneStamp_ = 0;

 protected:
  bool screenSpace_ = false;  // set by UI rect transforms

 private:
  uint64_t stamp_ = 0;
  friend class GameObject;
  friend class World;
  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
};

}  // namespace zk
