/*
 * Works out whether an object is active from its own flag and its ancestors' flags, and passes
 * changes of that state on. setActive and onHierarchyChanged compare the state before and after
 * and call propagateActivation only on a difference; it then walks the components and the
 * children.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace zk {

GameObject::GameObject(World& world, std::string name, std::unique_ptr<Transform> transform)
    : world_(&world),
      name_(std::move(name)),
      transform_(transform ? std::move(transform) : std::make_unique<Transform>(this)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_.get(); t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

Scene* GameObject::scene() const {
  const Transform* t = transform_.get();
  while (t->parent()) t = t->parent();
  // Only the root's scene_ is read, so a whole tree follows its root.
  return t->gameObject()->scene_;
}

void GameObject::setLayer(int l) {
  if (l < 0 || l > 31) {
    log::get("scene")->warn("{}: refused layer {} (0..31)", name_, l);
    return;
  }
  layer_ = l;
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  World::HookScope scope(*world_);
  bool before = activeInHierarchy();
  activeSelf_ = active;
  // Turning on a child of an inactive parent gives false before and after, so no component is
  // told.
  bool after = activeInHierarchy();
  if (before != after) propagateActivation(after, true);
}

void GameObject::onHierarchyChanged(bool wasActiveInHierarchy) {
  bool now = activeInHierarchy();
  if (now == wasActiveInHierarchy) return;
  World::HookScope scope(*world_);
  propagateActivation(now, true);
}

void GameObject::propagateActivation(bool nowActive, bool isRoot) {
  // Once destroyRequested_ is set the object can still be deactivated, but not activated.
  if (destroyRequested_ && nowActive) return;
  // Children whose own flag is off stay inactive either way.
  if (!isRoot && !activeSelf_) return;
  // Walked by index with the size read afresh, since attach may grow components_ meanwhile and
  // would invalidate iterators.
  for (size_t i = 0; i < components_.size(); i++) {
    Component* c = components_[i].get();
    if (!c->isAlive()) continue;
    if (nowActive)
      world_->activate(c);
    else
      world_->deactivate(c);
  }
  for (size_t i = 0; i < transform_->children().size(); i++)
    transform_->children()[i]->gameObject()->propagateActivation(nowActive, false);
}

void GameObject::attach(std::unique_ptr<Component> c) {
  World::HookScope scope(*world_);
  // Must precede componentAttached: Component::world() goes through this pointer.
  c->gameObject_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  world_->componentAttached(raw);
}

}  // namespace zk
