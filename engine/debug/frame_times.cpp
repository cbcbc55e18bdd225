#include "engine/debug/frame_times.h"

#include <algorithm>

namespace zk::debug {

void FrameTimes::add(double frameSeconds, double physicsSeconds, double renderingSeconds) {
  samples_[size_t(next_)] = {frameSeconds, physicsSeconds, renderingSeconds};
  next_ = (next_ + 1) % kWindow;
  count_ = std::min(count_ + 1, kWindow);
}

FrameTimes::Average FrameTimes::average() const {
  Average a;
  if (count_ == 0) return a;
  double frame = 0, physics = 0, rendering = 0;
  for (int i = 0; i < count_; i++) {
    frame += samples_[size_t(i)].frame;
    physics += samples_[size_t(i)].physics;
    rendering += samples_[size_t(i)].rendering;
  }
  const double toMs = 1000.0 / count_;
  a.frameMs = frame * toMs;
  a.physicsMs = physics * toMs;
  a.renderingMs = rendering * toMs;
  // The parts are timed apart from the whole, so clock jitter can make them add up to a little more.
  a.logicMs = std::max(0.0, a.frameMs - a.physicsMs - a.renderingMs);
  a.frames = count_;
  return a;
}

}  // namespace zk::debug
