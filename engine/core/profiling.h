#pragma once
// Opt-in timers for benchmarks and the debug panel: where a frame's time goes (physics, generators, rendering).
// Off by default; a disabled scope costs one branch.
#include <chrono>
#include <cstdint>

namespace zk::profiling {

struct Counter {
  double seconds = 0;
  uint64_t calls = 0;
};

inline bool enabled = false;
inline Counter physicsStep;  // the world advance
inline Counter generators;   // the block generators' per-frame work
inline Counter rendering;    // the world's draw: its systems' render pass and the window's render callback
// Blocks spawned or despawned, pooled objects made; bodies or colliders made, removed or rebuilt (a new centre of mass
// takes the body out of the physics world and back in with a fresh shape).
inline uint64_t structuralChanges = 0;

class Scope {
 public:
  explicit Scope(Counter& c) : counter_(enabled ? &c : nullptr) {
    if (counter_) start_ = std::chrono::steady_clock::now();
  }
  ~Scope() {
    if (!counter_) return;
    counter_->seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    counter_->calls++;
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  Counter* counter_;
  std::chrono::steady_clock::time_point start_;
};

inline void reset() {
  physicsStep = {};
  generators = {};
  rendering = {};
  structuralChanges = 0;
}

}  // namespace zk::profiling
