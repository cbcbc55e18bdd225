#pragma once
// Watches a value once per frame: emits the first value at once, then whenever it differs, and ends
// when the owner component is destroyed (or the subscription is disposed).
#include <functional>
#include <memory>

#include "engine/core/world.h"
#include "engine/reactive/subscription.h"

namespace zk::rx {

template <class T>
Subscription everyFrameValueChanged(Component* owner, std::function<T()> read, std::function<void(const T&)> onChange) {
  auto state = std::make_shared<SubscriptionState>();
  if (!owner || !owner->isAlive()) {
    state->dispose();
    return Subscription(state);
  }
  // Everything needed from the owner is taken before the first handler runs: it may destroy the owner.
  Ref<Component> ref(owner);
  World& w = owner->world();
  T first = read();
  onChange(first);
  if (!ref) {
    state->dispose();
    return Subscription(state);
  }
  w.dispatcher().addFrameRoutine(
      [state, ref, last = first, read = std::move(read), onChange = std::move(onChange)]() mutable {
        if (!state->active || !ref) {
          state->dispose();
          return false;
        }
        T now = read();
        if (!(now == last)) {
          last = now;
          onChange(now);
        }
        return true;
      });
  return Subscription(state);
}

}  // namespace zk::rx
