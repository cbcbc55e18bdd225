#pragma once
// Shown over the swinging board while the daily game is not ready: the time left, a way back, and a rewarded
// video that skips the wait.
#include "engine/core/component.h"
#include "engine/reactive/subscription.h"
#include "game/ads/rewarded_video_wait.h"

namespace zk::ui {
class Button;
class Label;
}  // namespace zk::ui

namespace MiniGame {

class DailyRewardTimePopUp : public zk::Component {
 public:
  static inline bool ActiveNow = false;

  zk::GameObject* _root = nullptr;
  zk::ui::Label* _timeText = nullptr;
  zk::ui::Button* _backBtn = nullptr;
  zk::ui::Button* _getItNowBtn = nullptr;

  void Show();
  void Hide();
  void Back();
  void GetItNow();
  bool IsShown() const;
  bool WaitingForVideo() const { return rewardedVideoWatched.Pending(); }

  void awake() override;
  void onDestroy() override;

 private:
  Ads::RewardedVideoWait rewardedVideoWatched;
  zk::rx::ScopedSubscription _timeLeft, _open;
};

}  // namespace MiniGame
