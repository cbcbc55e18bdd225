#pragma once
// A hot subject: synchronous delivery to every current observer, in subscription order.
//
// Delivery is re-entrant: a handler may subscribe (the new observer gets the next value, not this one),
// unsubscribe anyone, emit again, or destroy whatever owns the subject. Each observer lives in a node of its
// own, so growing the list never moves a running handler, and the list itself outlives a subject destroyed
// mid-delivery until that delivery has unwound. Delivering allocates nothing.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/reactive/subscription.h"

namespace zk::rx {

struct Unit {
  bool operator==(const Unit&) const = default;
};

template <class T>
class ReactiveProperty;

template <class T>
class Observable {
 public:
  virtual ~Observable() = default;
  virtual Subscription subscribe(std::function<void(const T&)> onNext) = 0;
};

template <class T>
class Subject : public Observable<T> {
 public:
  Subject() = default;
  // Observers belong to one subject: copying one would deliver to them twice. Moving takes them along.
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  Subject(Subject&& o) noexcept : core_(std::move(o.core_)) {}
  Subject& operator=(Subject&& o) noexcept {
    if (this != &o) {
      drop();
      core_ = std::move(o.core_);
    }
    return *this;
  }
  ~Subject() override { drop(); }

  Subscription subscribe(std::function<void(const T&)> onNext) override { return add(std::move(onNext)); }

  void onNext(const T& value) { deliver(value, nullptr); }

  bool hasObservers() const {
    if (core_)
      for (auto& o : core_->observers)
        if (o->active) return true;
    return false;
  }
  size_t observerCount() const {
    size_t n = 0;
    if (core_)
      for (auto& o : core_->observers)
        if (o->active) n++;
    return n;
  }

 private:
  friend class ReactiveProperty<T>;
  struct Node : SubscriptionState {
    std::function<void(const T&)> fn;
  };
  struct Core {
    std::vector<std::shared_ptr<Node>> observers;
    int depth = 0;          // deliveries running
    bool orphaned = false;  // the subject went while delivering
    // A handler may hold its own subscription (take-first does): letting go of the handlers breaks that cycle.
    ~Core() {
      for (auto& o : observers) o->fn = nullptr;
    }
  };

  Subscription add(std::function<void(const T&)> onNext) {
    if (!core_) core_ = std::make_unique<Core>();
    auto node = std::make_shared<Node>();
    node->fn = std::move(onNext);
    core_->observers.push_back(node);
    return Subscription(std::move(node));
  }

  // Delivers to the observers there now. `version`, when given, is re-read after each handler: a change means
  // a newer value went out from inside a handler, so the rest of this one is stale and is not delivered.
  void deliver(const T& value, const uint64_t* version) { deliverRange(value, version, 0, SIZE_MAX); }

  // Delivers only to the newest observer (a reactive property's first value).
  void deliverToNewest(const T& value) {
    if (core_ && !core_->observers.empty()) deliverRange(value, nullptr, core_->observers.size() - 1, SIZE_MAX);
  }

  void drop() {
    if (core_ && core_->depth > 0) core_.release()->orphaned = true;  // the running delivery frees it
    core_.reset();
  }

  void deliverRange(const T& value, const uint64_t* version, size_t first, size_t last) {
    Core* core = core_.get();
    if (!core) return;
    const uint64_t v = version ? *version : 0;
    const size_t n = std::min(last, core->observers.size());
    core->depth++;
    for (size_t i = first; i < n; i++) {
      Node* node = core->observers[i].get();  // kept by the list until the outermost delivery ends
      if (!node->active) continue;
      node->fn(value);
      if (core->orphaned || (version && *version != v)) break;
    }
    if (--core->depth > 0) return;
    if (core->orphaned) {
      delete core;
      return;
    }
    prune(*core);
  }
  static void prune(Core& core) {
    size_t out = 0;
    // Index loop: dropping a handler runs its captures' destructors, which may subscribe (appended, kept).
    for (size_t i = 0; i < core.observers.size(); i++) {
      if (core.observers[i]->active) {
        if (out != i) core.observers[out] = std::move(core.observers[i]);
        out++;
        continue;
      }
      std::shared_ptr<Node> gone = std::move(core.observers[i]);
      auto fn = std::move(gone->fn);  // the handle may outlive the list; the handler goes now
      gone->fn = nullptr;
    }
    core.observers.resize(out);
  }

  std::unique_ptr<Core> core_;  // made by the first subscriber
};

// Delivers only the first value, then ends.
template <class T>
Subscription takeFirst(Observable<T>& source, std::function<void(const T&)> onNext) {
  auto holder = std::make_shared<std::shared_ptr<SubscriptionState>>();
  Subscription sub = source.subscribe([holder, fn = std::move(onNext)](const T& v) {
    if (!*holder || !(*holder)->active) return;
    (*holder)->dispose();
    fn(v);
  });
  *holder = sub.state();
  return sub;
}

}  // namespace zk::rx
