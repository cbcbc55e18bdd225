#pragma once
// A value that notifies: a new subscriber gets the current value at once, later only values that differ.
// A handler that sets the value again sends the newer value to everyone, and the older one goes no further.
#include <cstdint>

#include "engine/reactive/subject.h"

namespace zk::rx {

template <class T>
class ReactiveProperty : public Observable<T> {
 public:
  ReactiveProperty() = default;
  explicit ReactiveProperty(T initial) : value_(std::move(initial)) {}

  const T& value() const { return value_; }
  void setValue(T v) {
    if (v == value_) return;
    setValueAndForceNotify(std::move(v));
  }
  // Notifies even when equal.
  void setValueAndForceNotify(T v) {
    value_ = std::move(v);
    version_++;
    subject_.deliver(value_, &version_);  // may destroy this property: nothing after it reads members
  }
  Subscription subscribe(std::function<void(const T&)> onNext) override {
    // Listed before the first value goes out, so a value set from inside that handler reaches it too.
    Subscription s = subject_.add(std::move(onNext));
    subject_.deliverToNewest(value_);
    return s;
  }

 private:
  T value_{};
  uint64_t version_ = 0;
  Subject<T> subject_;
};

}  // namespace zk::rx
