#pragma once
// A hot subject: synchronous delivery to every current observer, in subscription order.
#include <functional>
#include <memory>
#include <vector>

#include "engine/reactive/subscription.h"

namespace zk::rx {

struct Unit {
  bool operator==(const Unit&) const = default;
};

template <class T>
class Observable {
 public:
  virtual ~Observable() = default;
  virtual Subscription subscribe(std::function<void(const T&)> onNext) = 0;
};

template <class T>
class Subject : public Observable<T> {
 public:
  Subscription subscribe(std::function<void(const T&)> onNext) override {
    auto state = std::make_shared<SubscriptionState>();
    observers_.push_back({state, std::move(onNext)});
    return Subscription(state);
  }

  void onNext(const T& value) {
    depth_++;
    // Observers added while delivering do not get this value.
    size_t n = observers_.size();
    for (size_t i = 0; i < n; i++) {
      auto& o = observers_[i];
      if (o.state->active) o.fn(value);
    }
    depth_--;
    if (depth_ == 0) prune();
  }

  bool hasObservers() const {
    for (auto& o : observers_)
      if (o.state->active) return true;
    return false;
  }
  size_t observerCount() const {
    size_t n = 0;
    for (auto& o : observers_)
      if (o.state->active) n++;
    return n;
  }

 private:
  struct Observer {
    std::shared_ptr<SubscriptionState> state;
    std::function<void(const T&)> fn;
  };
  void prune() {
    // Cheap when nothing was disposed.
    bool any = false;
    for (auto& o : observers_)
      if (!o.state->active) any = true;
    if (any) std::erase_if(observers_, [](const Observer& o) { return !o.state->active; });
  }
  std::vector<Observer> observers_;
  int depth_ = 0;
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
