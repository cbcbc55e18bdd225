#pragma once
// One popup's wait for the end of a rewarded video it asked for. A dismissed video ends the wait, so a video
// watched later, for someone else, never pays this popup; starting again ends an earlier wait first.
#include <functional>

#include "engine/reactive/subscription.h"
#include "game/ads/admob_manager.h"

namespace Ads {

class RewardedVideoWait {
 public:
  void Start(std::function<void()> onWatched) {
    End();
    _watched =
        AdmobManager::RewardedVideoWatched.SubscribeFirst([this, fn = std::move(onWatched)](const zk::rx::Unit&) {
          _closed.dispose();
          fn();
        });
    _closed = AdmobManager::RewardedVideoClosed.SubscribeFirst([this](const zk::rx::Unit&) { _watched.dispose(); });
  }
  void End() {
    _watched.dispose();
    _closed.dispose();
  }
  bool Pending() const { return _watched.isActive(); }

 private:
  zk::rx::ScopedSubscription _watched;
  zk::rx::ScopedSubscription _closed;
};

}  // namespace Ads
