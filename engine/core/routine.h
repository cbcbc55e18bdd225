#pragma once
// Routines: C++20 coroutines that run across frames, started on a component.
//
//   Routine Blink() { while (true) { toggle(); co_await WaitSeconds{0.5f}; } }
//   startRoutine(Blink());
//
// A routine may await another routine (it resumes when the inner one ends). Waiting never allocates.
#include <coroutine>
#include <cstdint>
#include <utility>

#include "engine/core/block_recycler.h"

namespace zk {

class Component;
struct RoutineState;

enum class WaitKind : uint8_t { None, Frame, Seconds, RealSeconds, Until, FixedStep, EndOfFrame };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames live in recycled blocks: starting a routine in a warm game allocates nothing.
    static void* operator new(std::size_t size) { return recycledAlloc(size); }
    static void operator delete(void* p, std::size_t size) noexcept { recycledFree(p, size); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Awaiting a routine runs it inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() noexcept {}

  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Bookkeeping of one running routine; owned by the world's scheduler.
struct RoutineState : RecycledBlocks {
  uint64_t id = 0;
  Routine::Handle root;
  std::coroutine_handle<> resume;  // the innermost suspended routine
  Component* owner = nullptr;
  WaitKind wait = WaitKind::None;
  uint64_t readyFrame = 0;  // frame from which a frame-slot wait may resume
  double until = 0;         // target time of a seconds wait
  bool (*predicate)(void*) = nullptr;
  void* predicateData = nullptr;
  bool done = false;
};

// A handle to a started routine, for stopping it early. Stale handles are ignored.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
void suspendOn(RoutineState* s, std::coroutine_handle<> h, WaitKind kind, double seconds = 0);
}

struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::suspendOn(h.promise().state, h, WaitKind::Frame); }
  void await_resume() const noexcept {}
};

// Scaled game seconds, counted from the current frame.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::suspendOn(h.promise().state, h, WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};

// Unscaled (real) seconds.
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::suspendOn(h.promise().state, h, WaitKind::RealSeconds, seconds);
  }
  void await_resume() const noexcept {}
};

struct WaitFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::suspendOn(h.promise().state, h, WaitKind::FixedStep); }
  void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::suspendOn(h.promise().state, h, WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};

// Resumes in the first frame slot in which the condition holds (checked from the next frame on).
template <class F>
struct WaitUntil {
  F condition;
  explicit WaitUntil(F f) : condition(std::move(f)) {}
  bool await_ready() { return condition(); }
  void await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    s->predicate = [](void* self) { return static_cast<WaitUntil*>(self)->condition(); };
    s->predicateData = this;
    detail::suspendOn(s, h, WaitKind::Until);
  }
  void await_resume() const noexcept {}
};

template <class F>
auto WaitWhile(F f) {
  return WaitUntil([f = std::move(f)]() mutable { return !f(); });
}

}  // namespace zk
