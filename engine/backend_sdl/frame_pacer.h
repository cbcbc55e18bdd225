#pragma once
// Holds a real-time loop to its frame rate. When vsync is asked for, the first frames show whether the swap
// really waits for the display (offscreen and some drivers return at once); only when it does not does the
// pacer sleep, so a working vsync is never fought by a second clock.
#include <vector>

namespace zk::sdl {

class FramePacer {
 public:
  // targetFps <= 0: never sleeps.
  FramePacer(double targetFps, bool vsyncRequested);

  // Called once per frame with the current time in seconds (any steady clock), after the frame was shown;
  // returns how long to sleep before the next frame.
  double sleepFor(double now);
  // True once the pacer sleeps to keep the rate (vsync absent or not holding).
  bool limiting() const { return limiting_; }

  static constexpr int kProbeFrames = 20;

 private:
  double period_;
  bool deciding_;
  bool limiting_;
  double last_ = -1;
  double deadline_ = -1;
  std::vector<double> intervals_;
};

}  // namespace zk::sdl
