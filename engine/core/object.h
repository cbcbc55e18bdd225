#pragma once
// Base of everything the world owns (game objects and components), and the weak handle to it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/assert.h"

namespace zk {

class Object;

// Shared between an object and its handles; the object clears it when it is destroyed.
struct ObjectLife {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t instanceId() const { return instanceId_; }
  // False once destroy has been requested (the object may still be alive until the end of the frame).
  bool isAlive() const { return life_->object != nullptr && !destroyRequested_; }
  const std::shared_ptr<ObjectLife>& life() const { return life_; }

 protected:
  friend class World;
  friend class GameObject;
  void markDead() { life_->object = nullptr; }
  bool destroyRequested_ = false;

 private:
  std::shared_ptr<ObjectLife> life_;
  uint64_t instanceId_;
};

// A weak handle: knows when its target was destroyed. Empty and destroyed handles compare equal to nullptr.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : life_(target ? target->life() : nullptr) {}
  template <class U>
  Ref(const Ref<U>& other) : life_(other.lifeBlock()) {
    static_assert(std::is_convertible_v<U*, T*>);
  }

  T* get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
  // Dereferencing needs a live target: test the handle first (`if (ref)` or `get()`), since it goes empty
  // when its target is destroyed.
  T* operator->() const {
    T* t = get();
    ZK_ASSERT(t, "an empty or destroyed Ref dereferenced: check it (if (ref) ...) before using its target");
    return t;
  }
  T& operator*() const {
    T* t = get();
    ZK_ASSERT(t, "an empty or destroyed Ref dereferenced: check it (if (ref) ...) before using its target");
    return *t;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  void reset() { life_.reset(); }
  const std::shared_ptr<ObjectLife>& lifeBlock() const { return life_; }

 private:
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace zk
