#pragma once
// A subscription handle: disposing it (or destroying the component it is tied to) ends delivery.
//
// Every subscription says how it ends. The handle is move-only and must not be dropped:
//   source.subscribe(f).addTo(this);        // ends with this component
//   member_ = source.subscribe(f);          // ended by hand (dispose), or a ScopedSubscription member
//   source.subscribe(f).keepForProcess();   // lives as long as the process (a service's own wiring)
#include <memory>

#include "engine/core/component.h"
#include "engine/core/disposable.h"

namespace zk::rx {

// Shared between a source and the handle; delivery checks `active`.
struct SubscriptionState : Disposable {
  bool active = true;
  void dispose() override { active = false; }
  bool disposed() const override { return !active; }
};

class [[nodiscard("tie it to an owner (addTo), keep the handle, or say keepForProcess()")]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<SubscriptionState> s) : state_(std::move(s)) {}
  Subscription(Subscription &&) noexcept = default;
  // Replaces the handle only: the subscription it held goes on unless it was disposed.
  Subscription& operator=(Subscription&&) noexcept = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  void dispose() {
    if (state_) state_->dispose();
  }
  bool isActive() const { return state_ && state_->active; }
  // Ties the subscription to a component: it ends when the component is destroyed (at once if it is
  // destroyed already). The handle is used up.
  void addTo(Component * owner)&& {
    if (!state_) return;
    if (owner && owner->isAlive())
      owner->addDisposable(std::move(state_));
    else
      state_->dispose();
    state_.reset();
  }
  // Says the handler is meant to live until the process ends; nothing will end it. The handle is used up.
  void keepForProcess()&& { state_.reset(); }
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

  void dispose() { sub_.dispose(); }
  bool isActive() const { return sub_.isActive(); }

 private:
  Subscription sub_;
};

}  // namespace zk::rx
