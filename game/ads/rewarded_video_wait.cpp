#include "game/ads/rewarded_video_wait.h"

#include "game/ads/admob_manager.h"

namespace Ads {

void RewardedVideoWait::Start(std::function<void()> onWatched, std::function<void()> onClosed) {
  End();
  // The answers run from copies: an answer that starts or ends a wait replaces the callback it runs in.
  watched_ = AdmobManager::RewardedVideoWatched.SubscribeFirst([this, onWatched](const zk::rx::Unit&) {
    closed_.dispose();
    if (auto run = onWatched) run();
  });
  closed_ = AdmobManager::RewardedVideoClosed.SubscribeFirst([this, onClosed](const zk::rx::Unit&) {
    watched_.dispose();
    if (auto run = onClosed) run();
  });
}

void RewardedVideoWait::End() {
  watched_.dispose();
  closed_.dispose();
}

}  // namespace Ads
