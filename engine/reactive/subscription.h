#pragma once
// A subscription handle: disposing it (or destroying the component it is tied to) ends delivery.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/disposable.h"

namespace zk::rx {

// Shared between a source and the handle; delivery checks `active`.
struct SubscriptionState : Disposable {
  bool active = true;
  void dispose() override { active = false; }
};

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<SubscriptionState> s) : state_(std::move(s)) {}

  void dispose() {
    if (state_) state_->dispose();
  }
  bool isActive() const { return state_ && state_->active; }
  // Ties the subscription to a component: it ends when the component is destroyed.
  Subscription& addTo(Component* owner) {
    if (state_) {
      if (owner && owner->isAlive()) owner->addDisposable(state_);
      else state_->dispose();
    }
    return *this;
  }
  const std::shared_ptr<SubscriptionState>& state() const { return state_; }

 private:
  std::shared_ptr<SubscriptionState> state_;
};

// Disposes on scope exit.
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(Subscription s) : sub_(std::move(s)) {}  // NOLINT
  ScopedSubscription(ScopedSubscription&&) = default;
  ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
    sub_.dispose();
    sub_ = std::move(o.sub_);
    return *this;
  }
  ~ScopedSubscription() { sub_.dispose(); }

 private:
  Subscription sub_;
};

}  // namespace zk::rx
