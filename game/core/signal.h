#pragma once
// The game's event type. A producer declares a static signal and fires it; listeners subscribe, and each
// value is queued per listener and delivered on the dispatcher's next pass, in firing order and, for one
// value, in subscription order. Nothing is stored: values fired before a subscription are never seen.
#include <functional>

#include "engine/reactive/main_thread.h"
#include "engine/reactive/subject.h"

namespace SignalsFramework {

using Unit = zk::rx::Unit;

template <class T = Unit>
class Signal : public zk::rx::Observable<T> {
 public:
  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  void Fire(const T& data) { _signalStream.onNext(data); }
  void Fire() requires std::is_same_v<T, Unit> { _signalStream.onNext(Unit{}); }

  // Main-thread delivery (the way every listener subscribes).
  zk::rx::Subscription Subscribe(std::function<void(const T&)> observer) {
    return zk::rx::subscribeOnMainThread<T>(_signalStream, std::move(observer));
  }
  zk::rx::Subscription Subscribe(std::function<void()> observer) requires std::is_same_v<T, Unit> {
    return Subscribe([fn = std::move(observer)](const Unit&) { fn(); });
  }
  // Only the first value after subscribing, delivered on the main thread.
  zk::rx::Subscription SubscribeFirst(std::function<void(const T&)> observer) {
    auto holder = std::make_shared<zk::rx::Subscription>();
    *holder = Subscribe([holder, fn = std::move(observer)](const T& v) {
      if (!holder->isActive()) return;
      holder->dispose();
      fn(v);
    });
    return zk::rx::Subscription(holder->state());
  }

  // The raw synchronous stream, for operators.
  zk::rx::Subscription subscribe(std::function<void(const T&)> onNext) override {
    return _signalStream.subscribe(std::move(onNext));
  }
  size_t subscriberCount() const { return _signalStream.observerCount(); }

 private:
  zk::rx::Subject<T> _signalStream;
};

}  // namespace SignalsFramework
