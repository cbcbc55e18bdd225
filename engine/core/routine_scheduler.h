#pragma once
// Runs the routines of one world: resumes each at its wait's slot of the frame.
#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace zk {

class World;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();

  RoutineHandle start(Component* owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAllOf(const Component* owner);

  // Frame slots (see World::runFrame).
  void runFrameSlot();
  void runFixedStepSlot();
  void runEndOfFrameSlot();
  void clear();
  size_t runningCount() const;

 private:
  friend void detail::suspendOn(RoutineState*, std::coroutine_handle<>, WaitKind, double);
  void resume(RoutineState& s);
  void runSlot(bool frameSlot, WaitKind kind);
  void compact();

  World& world_;
  std::vector<std::unique_ptr<RoutineState>> states_;
  std::vector<Routine::Handle> deadScratch_;
  uint64_t nextId_ = 1;
  int running_ = 0;  // nesting depth of resumes; compaction waits for 0
  bool dirty_ = false;
};

}  // namespace zk
