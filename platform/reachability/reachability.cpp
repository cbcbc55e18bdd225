/*
 * Keeps the process-wide reachability service in one static slot and passes connectivity on to
 * subscribers. A subscriber is fed from two sources: the state posted once when it subscribes, and
 * later changes pushed through changes_. Both end in the same shared callback.
 */
#include "platform/reachability/reachability.h"

#include "engine/core/reset_registry.h"
#include "engine/core/world.h"
#include "engine/reactive/main_thread.h"

namespace zk::platform {
namespace {

std::shared_ptr<Reachability>& slot() {
  static std::shared_ptr<Reachability> service;
  return service;
}

const bool kResetRegistered = (registerStaticReset([] { slot().reset(); }), true);

}  // namespace

Reachability* Reachability::current() { return slot().get(); }
std::shared_ptr<Reachability> Reachability::currentShared() { return slot(); }
void Reachability::setCurrent(std::shared_ptr<Reachability> service) {
  (void)kResetRegistered;
  slot() = std::move(service);
}

rx::Subscription ReachabilityBase::subscribe(std::function<void(bool)> onState) {
  auto fn = std::make_shared<std::function<void(bool)>>(std::move(onState));
  rx::Subscription sub = rx::subscribeOnMainThread<bool>(changes_, [fn](const bool& state) { (*fn)(state); });
  // The state at the moment of subscribing, queued like a change.
  if (World* world = World::current()) {
    // Captures the state by value and not this, so the queued task does not depend on the service
    // still existing. Unsubscribing before it runs clears active and drops the delivery.
    world->dispatcher().post([fn, state = sub.state(), reachable = reachable_] {
      if (state->active) (*fn)(reachable);
    });
  }
  return sub;
}

void ReachabilityBase::setReachable(bool reachable) {
  // Setting the same state again notifies nobody.
  if (reachable == reachable_) return;
  reachable_ = reachable;
  changes_.onNext(reachable);
}

}  // namespace zk::platform
