#pragma once
// Watches a value once per frame: emits the first value at once, then whenever it differs, and ends
// when the owner component is destroyed.
#include <functional>
#include <memory>

#include "engine/core/world.h"
#include "engine/reactive/subscription.h"

namespace zk::rx {

template <class T>
Subscription everyFrameValueChanged(Component* owner, std::function<T()> read, std::function<void(const T&)> onChange) {
  auto state = std::make_shared<SubscriptionState>();
  T first = read();
  onChange(first);
  Ref<Component> ref(owner);
  World& w = owner->world();
  w.dispatcher().addFrameRoutine([state, ref, last = first, read = std::move(read), onChange = std::move(onChange)]() mutable {
    if (!state->active || !ref) return false;
    T now = read();
    if (!(now == last)) {
      last = now;
      onChange(now);
    }
    return true;
  });
  Subscription sub(state);
  sub.addTo(owner);
  return sub;
}

}  // namespace zk::rx
