#pragma once
// Punches and shakes: a path of offsets from the start value, visited in equal segments, back at the start at
// the end. The tween's easing shapes each segment (out-quad by default), not the whole path.
#include <functional>
#include <vector>

#include "engine/math/random.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_function.h"

namespace zk::tween {

// max(2, int(vibrato * duration)).
int pathSegmentCount(float duration, int vibrato);

// punch, then alternating opposite sides with a linearly decaying size (the negative side times elasticity,
// clamped to 0..1), ending at zero.
std::vector<Vector3> punchOffsets(Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Random directions scaled per axis by strength (shrinking towards the end when fadeOut), ending at zero.
std::vector<Vector3> shakeOffsets(Random& random, Vector3 strength, float duration, int vibrato = 10,
                                  bool fadeOut = true);

class PathCore final : public TweenCore {
 public:
  PathCore(Function<Vector3()> get, Function<void(Vector3)> set, std::vector<Vector3> offsets);
  void begin(bool relative) override;
  void apply(float t, const EaseCurve& ease) override;

 private:
  Function<Vector3()> get_;
  Function<void(Vector3)> set_;
  std::vector<Vector3> offsets_;
  Vector3 start_;
};

}  // namespace zk::tween
