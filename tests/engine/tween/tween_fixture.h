#pragma once
// A world stepped at 1/64 s per frame: the frame time is exact in binary, so "after 0.5 s" is exactly 32
// frames and tween positions land on the times the tests name.
#include <cmath>

#include "engine/tween/tween_system.h"
#include "tests/support/world_fixture.h"

namespace zk::tween {

class TweenTest : public testing::WorldFixture {
 protected:
  static constexpr float kDt = 1.0f / 64.0f;

  TweenSystem& tweens() { return world().system<TweenSystem>(); }
  void advance(float seconds) { step(int(std::lround(seconds / kDt)), kDt); }
  // A linear tween of a float the test owns.
  Tween linear(float& v, float end, float duration) {
    return tweens().to([&v] { return v; }, [&v](float x) { v = x; }, end, duration).setEase(Ease::Linear);
  }
};

}  // namespace zk::tween
