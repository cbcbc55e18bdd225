/*
 * Shows the reward won in the drop game and passes the player's choice to the daily reward
 * manager. A new reward fills the labels and opens the popup; the plain claim fires at once, while
 * the video claim waits for the watched signal. The popup pays nothing itself.
 */
#include "game/minigame/daily_reward_pop_up.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/ads/admob_manager.h"
#include "game/rewards/daily_reward_manager.h"
#include "game/rewards/reward_system.h"
#include "game/settings/settings_const.h"
#include "game/ui/header/text_pattern.h"

namespace MiniGame {

using DailyReward::DailyRewardManager;

void DailyRewardPopUp::awake() {
  if (_claimBtn) _claimBtn->onClick.addListener([this] { Claim(); }, this);
  if (_claimWithAdsBtn) _claimWithAdsBtn->onClick.addListener([this] { ClaimWithAds(); }, this);
  _newReward = DailyRewardManager::NewRewardAvailable.Subscribe([this](const int64_t& r) { OnNewReward(r); });
  // Hides only _root, so the reward subscription above stays alive.
  Hide();
}

void DailyRewardPopUp::onDestroy() {
  rewardedVideoWatched.End();
  _newReward.dispose();
}

void DailyRewardPopUp::OnNewReward(int64_t reward) {
  using RuntimeSettings::SettingsConst;
  const float m = Rewards::RewardSystem::GetNextAdsMultiplier();
  const std::string pattern = UI::GameSettingString(SettingsConst::RewardPattern, "{0}");
  if (_rewardValueText) _rewardValueText->setText(UI::FormatArg0(pattern, std::to_string(reward)));
  // Shows the product unrounded, whereas the manager rounds what it pays.
  if (_rewardMultipliedText) _rewardMultipliedText->setText(UI::FormatArg0(pattern, UI::FloatText(float(reward) * m)));
  if (_adsMultiplierText)
    _adsMultiplierText->setText(
        UI::FormatArg0(UI::GameSettingString(SettingsConst::RewardMultiplierPattern, "x{0}"), UI::FloatText(m)));
  Show();
}

void DailyRewardPopUp::Claim() {
  // Hide at the end makes a second tap stop here, so one reward is claimed once.
  if (!IsShown()) return;
  rewardedVideoWatched.End();  // a video still pending must not pay again after this claim
  SoftCurrencyCollect.Fire();
  DailyRewardManager::ClaimReward.Fire();
  Hide();
}

void DailyRewardPopUp::ClaimWithAds() {
  if (!IsShown() || !AdmobManager::IsVideoAvailable()) return;
  // The wait starts before the video is requested, so a quick answer is not missed. The popup
  // stays open meanwhile, leaving the plain claim available if the video is closed early.
  rewardedVideoWatched.Start([this] { OnVideoWatched(); });
  AdmobManager::ShowRewardedVideo.Fire();
}

void DailyRewardPopUp::OnVideoWatched() {
  SoftCurrencyCollect.Fire();
  DailyRewardManager::ClaimRewardWithAds.Fire();
  Hide();
}

void DailyRewardPopUp::Show() {
  if (_root) _root->setActive(true);
}

void DailyRewardPopUp::Hide() {
  if (_root) _root->setActive(false);
}

// False without a root, which also disables both claims.
bool DailyRewardPopUp::IsShown() const { return _root && _root->activeSelf(); }

}  // namespace MiniGame
