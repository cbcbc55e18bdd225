#pragma once
// One wait for the rewarded video a reward offer asked for: its watched answer, or its closed answer when the
// video is dismissed early. Either ends both, so a video watched later for another offer pays nobody here.
// Ends with its owner (it is a member), and a new Start replaces a pending wait.
#include <functional>

#include "engine/reactive/subscription.h"

namespace Ads {

class RewardedVideoWait {
 public:
  void Start(std::function<void()> onWatched, std::function<void()> onClosed = {});
  void End();
  bool Waiting() const { return watched_.isActive(); }

 private:
  zk::rx::ScopedSubscription watched_;
  zk::rx::ScopedSubscription closed_;
};

}  // namespace Ads
