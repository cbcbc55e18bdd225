#pragma once
// Offers the offline earnings the manager computed: collected plainly, or multiplied by a rewarded video. It
// shows at once for a positive reward unless the first-launch tutorial runs. The claim itself is the manager's;
// the popup only asks for it. While its video plays, the focus loss the video causes is not taken for leaving.
//
// The multiplied label shows what the video grants, the rounded amount, rather than the raw product: a coin
// count with a fraction (17.5) would promise what is never paid.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ads/rewarded_video_wait.h"
#include "game/core/reward_popup_signals.h"

namespace zk {
class GameObject;
}

namespace zk::ui {
class Button;
class Label;
}  // namespace zk::ui

namespace UI {

class OfflineRewardPopup : public zk::Component, public OfflineRewardPopupSignals {
 public:
  static OfflineRewardPopup* Instance() { return _instance.get(); }

  zk::GameObject* _root = nullptr;
  zk::ui::Label* _rewardValueText = nullptr;
  zk::ui::Label* _rewardMultipliedText = nullptr;
  zk::ui::Label* _adsMultiplierText = nullptr;
  zk::ui::Button* _claimBtn = nullptr;
  zk::ui::Button* _claimWithAdsBtn = nullptr;

  void OnNewRewardAvailable(int64_t reward);
  void Show(int64_t reward);
  void Hide();
  void OnClaimButton();
  void OnClaimWithAdsButton();

  bool IsShown() const;
  bool WaitingForVideo() const { return rewardedVideoWatched.Waiting(); }

  void awake() override;
  void onDestroy() override;

 private:
  void OnRewardedVideoWatched();

  static inline zk::Ref<OfflineRewardPopup> _instance;
  Ads::RewardedVideoWait rewardedVideoWatched;
};

}  // namespace UI
