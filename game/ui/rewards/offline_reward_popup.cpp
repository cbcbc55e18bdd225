/*
 * Takes the manager's new-reward signal, fills and shows the popup, and turns the player's choice
 * into claim signals back to the manager. A plain claim fires at once; a claim with a video first
 * waits in rewardedVideoWatched. IgnoreFocusEvents is shared with the manager, so each way out of
 * that wait has to clear it.
 */
#include "game/ui/rewards/offline_reward_popup.h"

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/ads/admob_manager.h"
#include "game/progression/offline_reward_manager.h"
#include "game/rewards/reward_system.h"
#include "game/run/run_links.h"
#include "game/settings/settings_const.h"
#include "game/ui/header/text_pattern.h"

namespace UI {

namespace {

using OfflineReward::OfflineRewardManager;
using RuntimeSettings::SettingsConst;

// With the fallback pattern "{0}", an amount of 250 reads "250".
std::string RewardText(int64_t amount) {
  return FormatArg0(GameSettingString(SettingsConst::RewardPattern, "{0}"), std::to_string(amount));
}

}  // namespace

void OfflineRewardPopup::awake() {
  _instance = this;
  OfflineRewardManager::NewRewardAvailable.Subscribe([this](const int64_t& r) { OnNewRewardAvailable(r); }).addTo(this);
}

void OfflineRewardPopup::onDestroy() {
  // Checked before End, while the wait can still tell that a video is pending; otherwise focus
  // events would stay ignored after the popup is gone.
  if (WaitingForVideo()) OfflineRewardManager::IgnoreFocusEvents = false;
  rewardedVideoWatched.End();
  // A later popup may have taken the instance over in its own awake, and that one must be kept.
  if (_instance.get() == this) _instance.reset();
}

void OfflineRewardPopup::OnNewRewardAvailable(int64_t reward) {
  if (reward <= 0 || PlayerControl::RunLinks::get().tutorialRunning()) return;
  Show(reward);
}

void OfflineRewardPopup::Show(int64_t reward) {
  const float m = Rewards::RewardSystem::GetNextAdsMultiplier();
  if (_rewardValueText) _rewardValueText->setText(RewardText(reward));
  if (_rewardMultipliedText) _rewardMultipliedText->setText(RewardText(OfflineRewardManager::WithAds(reward)));
  if (_adsMultiplierText)
    _adsMultiplierText->setText(
        FormatArg0(GameSettingString(SettingsConst::RewardMultiplierPattern, "x{0}"), FloatText(m)));
  if (_root) _root->setActive(true);
}

void OfflineRewardPopup::Hide() {
  if (_root) _root->setActive(false);
}

bool OfflineRewardPopup::IsShown() const { return _root && _root->activeInHierarchy(); }

void OfflineRewardPopup::OnClaimButton() {
  rewardedVideoWatched.End();  // a video still pending must not claim a second time
  OfflineRewardManager::IgnoreFocusEvents = false;
  SoftCurrencyCollect.Fire();
  OfflineRewardManager::ClaimReward.Fire();
  Hide();
}

void OfflineRewardPopup::OnClaimWithAdsButton() {
  if (!AdmobManager::IsVideoAvailable()) return;
  // Closed early, the video pays nothing and the popup stays for another try.
  rewardedVideoWatched.Start([this] { OnRewardedVideoWatched(); },
                             [] { OfflineRewardManager::IgnoreFocusEvents = false; });
  AdmobManager::ShowRewardedVideo.Fire();
  OfflineRewardManager::IgnoreFocusEvents = true;
}

void OfflineRewardPopup::OnRewardedVideoWatched() {
  SoftCurrencyCollect.Fire();
  OfflineRewardManager::ClaimRewardWithAds.Fire();
  Hide();
  OfflineRewardManager::IgnoreFocusEvents = false;
}

}  // namespace UI
