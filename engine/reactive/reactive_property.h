#pragma once
// A value that notifies: a new subscriber gets the current value at once, later only values that differ.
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
    value_ = std::move(v);
    subject_.onNext(value_);
  }
  // Notifies even when equal.
  void setValueAndForceNotify(T v) {
    value_ = std::move(v);
    subject_.onNext(value_);
  }
  Subscription subscribe(std::function<void(const T&)> onNext) override {
    onNext(value_);
    return subject_.subscribe(std::move(onNext));
  }

 private:
  T value_{};
  Subject<T> subject_;
};

}  // namespace zk::rx
