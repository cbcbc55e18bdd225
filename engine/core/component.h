#pragma once
// Components: behaviour attached to a game object, called by the world through the lifecycle hooks.
#include <memory>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace zk {

class GameObject;
class Transform;
class World;
struct Collision;
class Collider;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  World& world() const;

  // The enabled flag of the component itself; hooks run only while the object is active too.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInParent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;

  // Starts a routine on this component: it runs at once up to its first wait, and stops when the
  // component is destroyed or its object deactivated.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  // Ends the disposable when this component is destroyed (at once if it is being destroyed already).
  void addDisposable(std::shared_ptr<Disposable> d);

  // Lifecycle hooks, in the order the world calls them.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The base versions mark the component as not needing the call, so the world stops making it.
  virtual void fixedUpdate() { wantsFixedUpdate_ = false; }
  virtual void update() { wantsUpdate_ = false; }
  virtual void lateUpdate() { wantsLateUpdate_ = false; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool paused) {}
  virtual void onApplicationFocus(bool focused) {}
  virtual void onCollisionEnter(const Collision& c) {}
  virtual void onCollisionStay(const Collision& c) {}
  virtual void onCollisionExit(const Collision& c) {}
  virtual void onTriggerEnter(Collider& other) {}
  virtual void onTriggerStay(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  std::vector<std::shared_ptr<Disposable>> disposables_;
  size_t listIndex_ = SIZE_MAX;                                                   // slot in the world's live list
  size_t updateIndex_ = SIZE_MAX, fixedIndex_ = SIZE_MAX, lateIndex_ = SIZE_MAX;  // slots in the call lists
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // onEnable ran without a matching onDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;  // its destroy hooks are running or have run
  bool wantsUpdate_ = true, wantsFixedUpdate_ = true, wantsLateUpdate_ = true;
};

}  // namespace zk
