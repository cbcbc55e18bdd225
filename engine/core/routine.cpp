#include "engine/core/routine_scheduler.h"

#include <exception>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace zk {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // A routine that was stopped (or threw) on the way does not hand control back to the one awaiting it:
  // that one must not run past its co_await. The scheduler frees the whole chain from the root.
  bool stopped = p.state && p.state->done;
  if (p.continuation && !stopped) return p.continuation;
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::get("routine")->error("routine stopped by an exception: {}", e.what());
  } catch (...) {
    log::get("routine")->error("routine stopped by an unknown exception");
  }
  if (state) state->done = true;
}

namespace detail {
void suspendOn(RoutineState* s, std::coroutine_handle<> h, WaitKind kind, double seconds) {
  World& w = *World::current();
  s->resume = h;
  s->wait = kind;
  s->readyFrame = w.time().frameCount + 1;
  if (kind == WaitKind::Seconds) s->until = w.time().time + seconds;
  if (kind == WaitKind::RealSeconds) s->until = w.time().unscaledTime + seconds;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { clear(); }

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = nextId_++;
  state->root = h;
  state->resume = h;
  state->owner = owner;
  h.promise().state = state.get();
  RoutineState& s = *state;
  states_.push_back(std::move(state));
  resume(s);
  return RoutineHandle{s.id};
}

void RoutineScheduler::resume(RoutineState& s) {
  s.wait = WaitKind::None;
  s.predicate = nullptr;
  running_++;
  s.resume.resume();
  running_--;
  if (s.done) dirty_ = true;
}

void RoutineScheduler::stop(RoutineHandle handle) {
  for (auto& s : states_)
    if (s && s->id == handle.id && !s->done) {
      s->done = true;
      dirty_ = true;
    }
  if (running_ == 0) compact();
}

void RoutineScheduler::stopAllOf(const Component* owner) {
  for (auto& s : states_)
    if (s && s->owner == owner && !s->done) {
      s->done = true;
      dirty_ = true;
    }
  if (running_ == 0) compact();
}

void RoutineScheduler::runSlot(bool frameSlot, WaitKind kind) {
  const Time& t = world_.time();
  // New routines started during the pass are appended; they are only due from the next frame.
  size_t n = states_.size();
  for (size_t i = 0; i < n; i++) {
    RoutineState* s = states_[i].get();
    if (!s || s->done) continue;
    // A routine whose owner is being destroyed does not run again.
    if (s->owner && (!s->owner->isAlive() || !s->owner->gameObject()->isAlive())) continue;
    bool due = false;
    if (frameSlot) {
      if (t.frameCount < s->readyFrame) continue;
      switch (s->wait) {
        case WaitKind::Frame:
          due = true;
          break;
        case WaitKind::Seconds:
          due = t.time >= s->until - 1e-6;
          break;
        case WaitKind::RealSeconds:
          due = t.unscaledTime >= s->until - 1e-6;
          break;
        case WaitKind::Until:
          due = s->predicate && s->predicate(s->predicateData);
          break;
        default:
          break;
      }
    } else {
      due = s->wait == kind;
    }
    if (due) resume(*s);
  }
  if (running_ == 0) compact();
}

void RoutineScheduler::runFrameSlot() { runSlot(true, WaitKind::Frame); }
void RoutineScheduler::runFixedStepSlot() { runSlot(false, WaitKind::FixedStep); }
void RoutineScheduler::runEndOfFrameSlot() { runSlot(false, WaitKind::EndOfFrame); }

void RoutineScheduler::compact() {
  if (!dirty_) return;
  dirty_ = false;
  // Destroying a frame can run destructors that stop other routines: collect first.
  // The scratch list keeps its storage from one pass to the next (a nested pass starts its own).
  std::vector<Routine::Handle> dead = std::move(deadScratch_);
  dead.clear();
  size_t out = 0;
  for (size_t i = 0; i < states_.size(); i++) {
    if (states_[i] && states_[i]->done) {
      dead.push_back(states_[i]->root);
      states_[i].reset();
    } else if (states_[i]) {
      states_[out++] = std::move(states_[i]);
    }
  }
  states_.resize(out);
  for (auto h : dead) h.destroy();
  dead.clear();
  if (dead.capacity() > deadScratch_.capacity()) deadScratch_ = std::move(dead);
}

void RoutineScheduler::clear() {
  for (auto& s : states_)
    if (s) s->done = true;
  dirty_ = true;
  compact();
}

size_t RoutineScheduler::runningCount() const {
  size_t n = 0;
  for (auto& s : states_)
    if (s && !s->done) n++;
  return n;
}

}  // namespace zk
