#pragma once
// The pooled state of one tween or sequence. Internal to the tween system.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_function.h"

namespace zk::tween {

inline constexpr uint32_t kNoSlot = UINT32_MAX;

// One entry of a sequence's timeline: a child tween (slot) or a callback.
struct SequenceItem {
  uint32_t slot = kNoSlot;
  double start = 0;
  double span = 0;  // the child's delay plus all its cycles
  Function<void()> callback;
};

struct TweenRecord {
  uint32_t generation = 0;  // 0: a free slot
  bool alive = false;
  bool isSequence = false;
  bool paused = false;
  bool started = false;  // start values captured
  bool completed = false;
  bool nested = false;  // driven by the sequence `parent`
  bool autoKill = true;
  bool relative = false;
  bool unscaled = false;
  bool completeFired = false;  // inside a sequence: the completion callback ran since the child last left its end

  Ease ease = Ease::OutQuad;
  EaseFunction customEase;
  float timeScale = 1;
  double duration = 0;  // one cycle
  double delay = 0;
  double delayElapsed = 0;
  double position = 0;  // played since the delay ended, over all cycles
  int loops = 1;        // -1: endless
  LoopType loopType = LoopType::Restart;
  int cycle = 0;  // the cycle the playhead is in

  std::shared_ptr<ObjectLife> target;  // empty: not bound
  Function<void()> onUpdate;
  Function<void()> onComplete;
  std::unique_ptr<TweenCore> core;  // tweens

  // Sequences.
  std::vector<SequenceItem> items;
  double lastItemStart = 0;
  double playhead = -1;  // -1 before the first render of a cycle, so items at 0 are passed

  // Inside a sequence.
  uint32_t parent = kNoSlot;
  double childLocal = -1;  // last time the parent drove it to; -1: not reached yet

  EaseCurve easeCurve() const { return {ease, customEase ? &customEase : nullptr}; }
  bool targetGone() const { return target && target->object == nullptr; }
  // loops is -1 (endless) or at least 1; a zero-length cycle never repeats.
  bool endless() const { return loops < 0 && duration > 0; }
  double total() const { return duration * (loops > 1 ? loops : 1); }
};

}  // namespace zk::tween
