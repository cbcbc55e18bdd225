/*
 * Owns an object's transform and components and answers typed lookups over them by dynamic_cast,
 * so asking for a base class also finds derived components. Searches go down through the
 * transform's children or up through its parents, stepping from each Transform back to its
 * GameObject. Components that are no longer alive are skipped by the lookups, though components()
 * still hands out the unfiltered list. The templates at the end let a Component run the same
 * lookups through its owner.
 */
#pragma once
// A named object in a scene: a transform, a tag, an active flag and a list of components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace zk {

class World;
class Scene;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name, std::unique_ptr<Transform> transform = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  // 0..31: which cameras draw the object (engine/render/render_layers.h). Others are refused (logged).
  int layer() const { return layer_; }
  void setLayer(int l);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  Transform& transform() const { return *transform_; }
  template <class T>
  T* transformAs() const {
    return dynamic_cast<T*>(transform_.get());
  }
  World& world() const { return *world_; }
  Scene* scene() const;

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    // The raw pointer is taken before the move empties c; attach() receives the ownership, so
    // callers must not delete the result.
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    // With several matches the earliest in components_ wins; a dead one is passed over in favour
    // of a later live one.
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->isAlive()) return t;
    return nullptr;
  }
  template <class T>
  void getComponents(std::vector<T*>& out) const {
    // Appends without clearing out, which lets getComponentsInChildren gather a whole subtree into
    // one vector.
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->isAlive()) out.push_back(t);
  }
  // Depth first from this object; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    // Tested again at each level of the recursion, so an inactive child cuts off its own subtree
    // while its siblings are still searched.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject()->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    getComponents(out);
    for (Transform* child : transform_->children()) child->gameObject()->getComponentsInChildren(out, includeInactive);
  }
  // Whether pred holds for any T in the same walk as getComponentsInChildren, without gathering them.
  template <class T, class Pred>
  bool anyComponentInChildren(Pred&& pred, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return false;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->isAlive() && pred(t)) return true;
    // pred goes down as an lvalue, so one predicate serves the whole walk and any state it keeps
    // carries over. It must not add or remove components, which would invalidate the loop above.
    for (Transform* child : transform_->children())
      if (child->gameObject()->anyComponentInChildren<T>(pred, includeInactive)) return true;
    return false;
  }
  template <class T>
  T* getComponentInParent() const {
    // Starts at this object, so its own T wins over an ancestor's; unlike the downward searches,
    // active flags are ignored.
    for (Transform* t = transform_.get(); t; t = t->parent())
      if (T* c = t->gameObject()->getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  void attach(std::unique_ptr<Component> c);
  void onHierarchyChanged(bool wasActiveInHierarchy);
  void propagateActivation(bool nowActive, bool isRoot);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;  // for roots; children report their root's scene
  size_t worldIndex_ = SIZE_MAX;
  bool destroying_ = false;  // its destroy hooks are running
};

// These bodies need GameObject to be complete, hence their place after the class; gameObject_ must
// be set before they are called.
inline Transform& Component::transform() const { return gameObject_->transform(); }

template <class T>
T* Component::getComponent() const {
  return gameObject_->getComponent<T>();
}
template <class T>
T* Component::getComponentInParent() const {
  return gameObject_->getComponentInParent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return gameObject_->getComponentInChildren<T>(includeInactive);
}

}  // namespace zk
