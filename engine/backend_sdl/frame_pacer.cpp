#include "engine/backend_sdl/frame_pacer.h"

#include <algorithm>

namespace zk::sdl {

FramePacer::FramePacer(double targetFps, bool vsyncRequested)
    : period_(targetFps > 0 ? 1.0 / targetFps : 0),
      deciding_(period_ > 0 && vsyncRequested),
      limiting_(period_ > 0 && !vsyncRequested) {}

double FramePacer::sleepFor(double now) {
  if (period_ <= 0) return 0;
  if (deciding_) {
    if (last_ >= 0) intervals_.push_back(now - last_);
    last_ = now;
    if (int(intervals_.size()) < kProbeFrames) return 0;
    std::nth_element(intervals_.begin(), intervals_.begin() + long(intervals_.size() / 2), intervals_.end());
    double median = intervals_[intervals_.size() / 2];
    // A display at 60 Hz or slower holds frames near the period; far shorter means the swap does not wait.
    limiting_ = median < period_ * 0.75;
    deciding_ = false;
    intervals_.clear();
  }
  if (!limiting_) return 0;
  // Deadlines advance by whole periods so the rate does not drift; a loop far behind starts afresh.
  if (deadline_ < 0 || now - deadline_ > period_) deadline_ = now;
  deadline_ += period_;
  return std::max(0.0, deadline_ - now);
}

}  // namespace zk::sdl
