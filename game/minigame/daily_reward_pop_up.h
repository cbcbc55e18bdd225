#pragma once
// The drop game's reward popup: the won zone's reward, plain or multiplied by a rewarded video. Collecting
// hands the claim to the daily reward manager.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/reactive/subscription.h"
#include "game/ads/rewarded_video_wait.h"
#include "game/core/reward_popup_signals.h"

namespace zk::ui {
class Button;
class Label;
}  // namespace zk::ui

namespace MiniGame {

// SoftCurrencyCollect (the coin effects listen) comes with the popup signals.
class DailyRewardPopUp : public zk::Component, public UI::DailyRewardPopUpSignals {
 public:
  zk::GameObject* _root = nullptr;
  zk::ui::Label* _rewardValueText = nullptr;
  zk::ui::Label* _rewardMultipliedText = nullptr;
  zk::ui::Label* _adsMultiplierText = nullptr;
  zk::ui::Button* _claimBtn = nullptr;
  zk::ui::Button* _claimWithAdsBtn = nullptr;

  void OnNewReward(int64_t reward);
  void Claim();
  void ClaimWithAds();
  void Show();
  void Hide();
  bool IsShown() const;
  bool WaitingForVideo() const { return rewardedVideoWatched.Waiting(); }

  void awake() override;
  void onDestroy() override;

 private:
  void OnVideoWatched();
  Ads::RewardedVideoWait rewardedVideoWatched;
  zk::rx::ScopedSubscription _newReward;
};

}  // namespace MiniGame
