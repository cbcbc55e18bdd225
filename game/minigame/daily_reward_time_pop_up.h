#pragma once
// Shown over the swinging board while the daily game is not ready: the time left, a way back, and a rewarded
// video that skips the wait.
#include "engine/core/component.h"
#include "engine/reactive/subscription.h"
#include "game/ads/rewarded_video_wait.h"
#include "game/rewards/daily_reward_time_pop_up.h"

namespace zk::ui {
class Button;
class Label;
}  // namespace zk::ui

namespace MiniGame {

class DailyRewardTimePopUp : public zk::Component {
 public:
  // The flag the back key reads (game/rewards), so the menu needs nothing of the mini-game.
  static inline bool& ActiveNow = DailyReward::DailyRewardTimePopUp::ActiveNow;

  zk::GameObject* _root = nullptr;
  zk::ui::Label* _timeText = nullptr;
  zk::ui::Button* _backBtn = nullptr;
  zk::ui::Button* _getItNowBtn = nullptr;

  void Show();
  void Hide();
  void Back();
  void GetItNow();
  bool IsShown() const;
  bool WaitingForVideo() const { return rewardedVideoWatched.Waiting(); }

  void awake() override;
  void onDestroy() override;

 private:
  Ads::RewardedVideoWait rewardedVideoWatched;
  zk::rx::ScopedSubscription _timeLeft, _open;
};

}  // namespace MiniGame
