#pragma once
// Moves delivery of a source onto the world's dispatcher: each value is queued per observer and handed
// over in the next queue pass, never inside the call that produced it.
#include "engine/core/world.h"
#include "engine/reactive/subject.h"

namespace zk::rx {

template <class T>
Subscription subscribeOnMainThread(Observable<T>& source, std::function<void(const T&)> onNext) {
  auto fn = std::make_shared<std::function<void(const T&)>>(std::move(onNext));
  auto outer = std::make_shared<SubscriptionState>();
  Subscription inner = source.subscribe([outer, fn](const T& value) {
    World* w = World::current();
    if (!w || !outer->active) return;
    w->dispatcher().post([outer, fn, value]() {
      if (outer->active) (*fn)(value);
    });
  });
  // Disposing the outer handle also releases the source's entry.
  struct Linked : SubscriptionState {
    std::shared_ptr<SubscriptionState> a, b;
    void dispose() override {
      active = false;
      a->dispose();
      b->dispose();
    }
  };
  auto linked = std::make_shared<Linked>();
  linked->a = outer;
  linked->b = inner.state();
  return Subscription(linked);
}

}  // namespace zk::rx
