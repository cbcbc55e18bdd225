#pragma once
// A move-only callable with inline storage: queued deliveries of small payloads never touch the heap.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace zk {

class InlineTask {
 public:
  static constexpr size_t kCapacity = 64;

  InlineTask() = default;
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineTask>>>
  InlineTask(F&& f) {  // NOLINT: implicit by design
    using Fn = std::decay_t<F>;
    if constexpr (sizeof(Fn) <= kCapacity && alignof(Fn) <= alignof(std::max_align_t) &&
                  std::is_nothrow_move_constructible_v<Fn>) {
      new (storage_) Fn(std::forward<F>(f));
      ops_ = &inlineOps<Fn>;
    } else {
      *reinterpret_cast<Fn**>(storage_) = new Fn(std::forward<F>(f));
      ops_ = &heapOps<Fn>;
    }
  }
  InlineTask(InlineTask&& o) noexcept : ops_(o.ops_) {
    if (ops_) ops_->move(o.storage_, storage_);
    o.ops_ = nullptr;
  }
  InlineTask& operator=(InlineTask&& o) noexcept {
    if (this != &o) {
      reset();
      ops_ = o.ops_;
      if (ops_) ops_->move(o.storage_, storage_);
      o.ops_ = nullptr;
    }
    return *this;
  }
  ~InlineTask() { reset(); }

  void operator()() { ops_->invoke(storage_); }
  explicit operator bool() const { return ops_ != nullptr; }
  void reset() {
    if (ops_) ops_->destroy(storage_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    void (*invoke)(void*);
    void (*move)(void* from, void* to);
    void (*destroy)(void*);
  };
  template <class Fn>
  static constexpr Ops inlineOps = {
      [](void* p) { (*static_cast<Fn*>(p))(); },
      [](void* from, void* to) {
        new (to) Fn(std::move(*static_cast<Fn*>(from)));
        static_cast<Fn*>(from)->~Fn();
      },
      [](void* p) { static_cast<Fn*>(p)->~Fn(); }};
  template <class Fn>
  static constexpr Ops heapOps = {[](void* p) { (**static_cast<Fn**>(p))(); },
                                  [](void* from, void* to) {
                                    *static_cast<Fn**>(to) = *static_cast<Fn**>(from);
                                  },
                                  [](void* p) { delete *static_cast<Fn**>(p); }};

  alignas(std::max_align_t) unsigned char storage_[kCapacity];
  const Ops* ops_ = nullptr;
};

}  // namespace zk
