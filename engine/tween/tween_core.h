#pragma once
// What a tween animates. The system owns the timing (delay, loops, easing of time); a core captures its start
// values at the tween's first update and writes the value for a point of its timeline.
#include <functional>

#include "engine/core/block_recycler.h"
#include "engine/tween/ease.h"

namespace zk::tween {

// The easing of one tween, passed to its core on every update.
struct EaseCurve {
  Ease kind = Ease::OutQuad;
  const EaseFunction* custom = nullptr;  // set (and non-empty) for a custom curve
  float operator()(float t) const { return custom ? (*custom)(t) : evaluate(kind, t); }
};

// Cores live in recycled blocks: once a game has started each kind of tween, starting more allocates nothing.
class TweenCore : public RecycledBlocks {
 public:
  virtual ~TweenCore() = default;
  // First update (after the delay): read the start values from the target. `relative` turns the end values
  // into offsets from the start.
  virtual void begin(bool relative) = 0;
  // t: linear time through one cycle, 0..1, exactly 1 at the end. Most cores write ease(t); path cores ease
  // each of their segments.
  virtual void apply(float t, const EaseCurve& ease) = 0;
};

}  // namespace zk::tween
