#pragma once
// A value or an error, for operations on text that may fail on bad input (the caller picks the fallback).
#include <utility>
#include <variant>

namespace zk::text {

template <class E>
struct Unexpected {
  E error;
};

template <class T, class E>
class Expected {
 public:
  Expected(T value) : v_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit by design
  Expected(Unexpected<E> e) : v_(std::in_place_index<1>, e.error) {}   // NOLINT: implicit by design

  bool hasValue() const { return v_.index() == 0; }
  explicit operator bool() const { return hasValue(); }

  // Only meaningful when hasValue().
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }

  // Only meaningful when !hasValue().
  E error() const { return std::get<1>(v_); }

  template <class U>
  T valueOr(U&& fallback) const& {
    return hasValue() ? value() : static_cast<T>(std::forward<U>(fallback));
  }

 private:
  std::variant<T, E> v_;
};

}  // namespace zk::text
