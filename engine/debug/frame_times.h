#pragma once
// Where a frame's time goes, averaged over the last frames so the numbers can be read while they change:
// physics (the world advance), rendering (the world's draw) and logic (everything else in the frame).
#include <array>

namespace zk::debug {

class FrameTimes {
 public:
  static constexpr int kWindow = 30;  // frames averaged: half a second at 60 frames a second

  struct Average {
    double frameMs = 0;
    double logicMs = 0;  // frame - physics - rendering, never below 0
    double physicsMs = 0;
    double renderingMs = 0;
    int frames = 0;  // how many frames the average holds (up to kWindow)
  };

  // One frame's wall time and the parts of it spent in physics and rendering, in seconds.
  void add(double frameSeconds, double physicsSeconds, double renderingSeconds);
  Average average() const;
  void clear() { count_ = next_ = 0; }

 private:
  struct Sample {
    double frame = 0, physics = 0, rendering = 0;
  };
  std::array<Sample, kWindow> samples_{};
  int count_ = 0;
  int next_ = 0;
};

}  // namespace zk::debug
