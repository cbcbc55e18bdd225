#pragma once
// The main-thread dispatcher: a queue of deliveries run once per frame, and two lists of small
// routines, one stepped every frame and one every physics step.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/inline_task.h"

namespace zk {

class Dispatcher {
 public:
  Dispatcher();

  // Queues a task for the next queue pass. Tasks posted during a pass wait for the following frame.
  void post(InlineTask task) { pending_.push_back(std::move(task)); }
  void runQueue();
  size_t queuedCount() const { return pending_.size(); }

  // A micro-routine returns false when it is finished. Routines added during a pass start at the next one.
  using MicroRoutine = InlineFunction<bool(), 48>;
  uint64_t addFrameRoutine(MicroRoutine r) { return add(frame_, std::move(r)); }
  uint64_t addStepRoutine(MicroRoutine r) { return add(step_, std::move(r)); }
  void removeRoutine(uint64_t id);
  void runFrameRoutines() { run(frame_); }
  void runStepRoutines() { run(step_); }

  void clear();

 private:
  struct Entry {
    uint64_t id;
    MicroRoutine fn;
    bool removed = false;
  };
  struct List {
    std::vector<Entry> active;
    std::vector<Entry> added;
  };
  uint64_t add(List& list, MicroRoutine r);
  void run(List& list);

  std::vector<InlineTask> pending_;
  std::vector<InlineTask> running_;
  List frame_, step_;
  uint64_t nextId_ = 1;
};

}  // namespace zk
