/*
 * A plain collect press and a watched video compete for the single grant that Init opens:
 * whichever comes first sets _collected, credits the profile through Grant, hides the popup and
 * calls CoverScreen. The plain path waits in a routine before paying, while the video path pays as
 * soon as the wait reports the video watched. CoverScreen closes the under-UI fader, and
 * OnFaderShown then announces the end of the popup and lifts the veil. Init has to run before each
 * new reward, because nothing else clears _collected.
 */
#include "game/ui/rewards/reward_popup.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "game/ads/admob_manager.h"
#include "game/profile/player_profile.h"
#include "game/rewards/reward_system.h"
#include "game/settings/settings_const.h"
#include "game/ui/header/text_pattern.h"
#include "game/ui/screens/fader.h"
#include "game/ui/screens/gui_manager.h"

namespace UI {

namespace {

auto popupLog() { return zk::log::get("rewards"); }

// r x m in 32-bit float, truncated toward zero: the end-of-run popup never rounds up.
int64_t Multiplied(int64_t reward, float multiplier) { return int64_t(std::trunc(float(reward) * multiplier)); }

}  // namespace

void RewardPopup::awake() { _instance = this; }

void RewardPopup::start() { Hide(); }

void RewardPopup::onDestroy() {
  EndVideoWait();  // the fader's listener is owned by this popup and goes with it
  // The check keeps a newer popup registered if it has already taken the slot.
  if (_instance.get() == this) _instance.reset();
}

void RewardPopup::Init(float distanceCovered, int64_t softCurrencyReward) {
  (void)distanceCovered;  // not shown
  SoftCurrencyReward = softCurrencyReward;
  _collected = false;
  _granted = 0;
  const float m = Rewards::RewardSystem::GetNextAdsMultiplier();
  if (_softCurrencyRewardText) _softCurrencyRewardText->setText("$" + std::to_string(softCurrencyReward));
  // A reward of 15 with a multiplier of 1.5 gives 22.5, which is truncated, so the label reads
  // $22.
  if (_softCurrencyMultipliedText)
    _softCurrencyMultipliedText->setText("$" + std::to_string(Multiplied(softCurrencyReward, m)));
  if (_multiplierText)
    _multiplierText->setText(
        FormatArg0(GameSettingString(RuntimeSettings::SettingsConst::RewardMultiplierPattern, "x{0}"), FloatText(m)));
}

void RewardPopup::Show() {
  if (_root) _root->setActive(true);
}

void RewardPopup::Hide() {
  // Only _root goes inactive. In the built layout the component sits on the holder above it and
  // stays active.
  if (_root) _root->setActive(false);
}

bool RewardPopup::IsShown() const { return _root && _root->activeInHierarchy(); }

void RewardPopup::OnCollectBtn() {
  // _animationRunning blocks presses until the hand-over is done; _collected blocks them until the
  // next Init.
  if (_animationRunning || _collected) return;
  _animationRunning = true;
  _collected = true;
  EndVideoWait();  // a video still pending must not pay this popup when it shows after a later run
  startRoutine(CollectAfterDelay());
}

zk::Routine RewardPopup::CollectAfterDelay() {
  SoftCurrencyCollect.Fire();
  float timer = _delayAfterCollectBtn;
  // A delay of zero or less skips the loop and pays without waiting for a frame.
  while (timer > 0) {
    co_await zk::WaitFrame{};
    timer -= world().time().deltaTime;
  }
  Rewards::RewardSystem::IncrementRewardedVideoWatches(false);
  Grant(SoftCurrencyReward);
  Hide();
  CoverScreen();
}

void RewardPopup::OnCollectBtnWithAds() {
  if (_animationRunning || _collected || !AdmobManager::IsVideoAvailable()) return;
  // A repeated press drops the earlier wait first, so one video cannot be answered by two waits.
  EndVideoWait();
  // A dismissed video leaves the popup as it was; the next video watched anywhere must not pay it.
  rewardedVideoWatched.Start([this] { OnRewardedVideoWatched(); },
                             [] { popupLog()->info("the reward video was closed early: nothing granted"); });
  // Fired after the wait has started, so a result that arrives during the call is still heard.
  AdmobManager::ShowRewardedVideo.Fire();
}

void RewardPopup::OnRewardedVideoWatched() {
  if (_collected) return;
  _collected = true;
  EndVideoWait();
  SoftCurrencyCollect.Fire();
  // The multiplier is read before the watch is counted below, so counting it cannot change this
  // payment.
  Grant(Multiplied(SoftCurrencyReward, Rewards::RewardSystem::GetNextAdsMultiplier()));
  Rewards::RewardSystem::IncrementRewardedVideoWatches(true);
  Hide();
  CoverScreen();
}

void RewardPopup::Grant(int64_t amount) {
  _granted = amount;
  PlayerControl::PlayerProfile::AddSoftCurrency(amount);
}

void RewardPopup::EndVideoWait() { rewardedVideoWatched.End(); }

Fader* RewardPopup::UnderUIFader() {
  GUIManager* gui = GUIManager::Instance();
  return gui ? gui->Faders.UnderUIFader : nullptr;
}

void RewardPopup::CoverScreen() {
  Fader* fader = UnderUIFader();
  if (!fader) {
    // Nothing to cover the screen with: the next step may come at once.
    popupLog()->warn("no under-UI fader: the reward popup hands over without a fade");
    _animationRunning = false;
    OnFadeInByCollectBtnFinish.invoke();
    return;
  }
  // A cover still under way would otherwise keep its listener and announce the finish a second
  // time.
  if (Fader* earlier = _coveringFader.get()) earlier->OnFadeInFinish.removeListener(_faderListener);
  _coveringFader = fader;
  _faderListener = fader->OnFadeInFinish.addListener([this] { OnFaderShown(); }, this);
  fader->Show();
}

void RewardPopup::OnFaderShown() {
  _animationRunning = false;
  // The pointer is kept locally and the members are cleared before the event, so a handler that
  // starts another cover finds no stale state. The veil lifts only after the handlers have run,
  // which lets them change the scene behind it.
  Fader* fader = _coveringFader.get();
  if (fader) fader->OnFadeInFinish.removeListener(_faderListener);
  _coveringFader.reset();
  _faderListener = 0;
  OnFadeInByCollectBtnFinish.invoke();
  if (fader) fader->Hide();
}

}  // namespace UI
