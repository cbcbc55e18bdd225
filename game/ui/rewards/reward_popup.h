#pragma once
// The end-of-run reward popup: shows the distance reward and the amount a rewarded video would make of it,
// grants one of the two, then covers the screen with the under-UI fader and says so (OnFadeInByCollectBtnFinish)
// so the game flow goes on behind the veil.
//
// A popup grants at most once per Init. A video collection waits for the video's end; a dismissed video ends
// the wait, so it pays nothing, here or for a video watched later elsewhere.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_event.h"
#include "game/ads/rewarded_video_wait.h"
#include "game/core/reward_popup_signals.h"

namespace zk {
class GameObject;
}

namespace zk::ui {
class Label;
}

namespace UI {

class Fader;

class RewardPopup : public zk::Component, public RewardPopupSignals {
 public:
  static RewardPopup* Instance() { return _instance.get(); }

  float _delayAfterCollectBtn = 1;  // seconds of frame time between a plain collect press and the grant
  zk::GameObject* _root = nullptr;
  zk::ui::Label* _softCurrencyRewardText = nullptr;
  zk::ui::Label* _softCurrencyMultipliedText = nullptr;
  zk::ui::Label* _multiplierText = nullptr;
  // The popup has been dismissed and the screen is covered, ready for the next step.
  zk::ui::UiEvent<> OnFadeInByCollectBtnFinish;
  int64_t SoftCurrencyReward = 0;

  void Init(float distanceCovered, int64_t softCurrencyReward);
  void Show();
  void Hide();
  void OnCollectBtn();
  void OnCollectBtnWithAds();
  void OnRewardedVideoWatched();

  bool IsShown() const;
  // What this popup credited since its Init (the plain or the multiplied reward); 0 before a grant.
  int64_t GrantedSoftCurrency() const { return _granted; }
  bool WaitingForVideo() const { return rewardedVideoWatched.Waiting(); }

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  zk::Routine CollectAfterDelay();
  void Grant(int64_t amount);
  void EndVideoWait();
  void CoverScreen();
  void OnFaderShown();
  static Fader* UnderUIFader();

  static inline zk::Ref<RewardPopup> _instance;
  bool _animationRunning = false;
  bool _collected = false;  // granted (or granting) since the last Init
  int64_t _granted = 0;
  zk::Ref<Fader> _coveringFader;
  zk::ui::ListenerId _faderListener = 0;
  Ads::RewardedVideoWait rewardedVideoWatched;
};

}  // namespace UI
