#pragma once
// A list of listeners (click, value changed, animation finished). Listeners may add or remove listeners
// while the event is being invoked: added ones hear the next invocation, removed ones are skipped at once.
// A listener added with an owner component is dropped when that component is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace zk::ui {

using ListenerId = uint32_t;

template <class... Args>
class UiEvent {
 public:
  UiEvent() = default;
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;

  ListenerId addListener(std::function<void(Args...)> fn) { return add(std::move(fn), nullptr); }
  ListenerId addListener(std::function<void(Args...)> fn, const Object* owner) {
    return add(std::move(fn), owner ? owner->life() : nullptr);
  }
  // Removes one listener; unknown ids are ignored.
  void removeListener(ListenerId id) {
    for (auto& l : listeners_)
      if (l.id == id) l.removed = true;
    prune();
  }
  void removeAllListeners() {
    for (auto& l : listeners_) l.removed = true;
    prune();
  }
  size_t listenerCount() const {
    size_t n = 0;
    for (auto& l : listeners_)
      if (live(l)) n++;
    return n;
  }

  void invoke(Args... args) {
    depth_++;
    size_t n = listeners_.size();
    for (size_t i = 0; i < n; i++)
      if (live(listeners_[i])) {
        auto fn = listeners_[i].fn;  // the listener may remove itself (and so free its own closure)
        fn(args...);
      }
    depth_--;
    prune();
  }

 private:
  struct Listener {
    ListenerId id;
    std::function<void(Args...)> fn;
    std::shared_ptr<ObjectLife> owner;  // null: no owner
    bool hasOwner;
    bool removed = false;
  };
  static bool live(const Listener& l) { return !l.removed && (!l.hasOwner || (l.owner && l.owner->object)); }
  ListenerId add(std::function<void(Args...)> fn, std::shared_ptr<ObjectLife> owner) {
    ListenerId id = ++nextId_;
    bool hasOwner = owner != nullptr;
    listeners_.push_back({id, std::move(fn), std::move(owner), hasOwner});
    return id;
  }
  void prune() {
    if (depth_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !live(l); });
  }
  std::vector<Listener> listeners_;
  ListenerId nextId_ = 0;
  int depth_ = 0;
};

}  // namespace zk::ui
