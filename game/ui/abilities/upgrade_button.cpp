/*
 * Turns a press on a buy button into a purchase or a rewarded video, depending on
 * isCurrencyButton. Enabling attaches the click handler, sets the button's state once and then
 * follows the signals that can change it. Both paths ask SelectedTab which ability is meant at the
 * moment they act, not when the button was enabled.
 */
#include "game/ui/abilities/upgrade_button.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/ads/admob_manager.h"
#include "game/effects/sounds_manager.h"
#include "game/pickups/free_ability_generator.h"
#include "game/profile/player_profile.h"
#include "game/ui/abilities/ability_button.h"
#include "game/ui/abilities/boost_reward_pop_up.h"
#include "game/ui/abilities/purchase_btn.h"
#include "game/ui/screens/bottom_panel.h"

namespace UI {
namespace {

using PlayerControl::PlayerProfile;

void playUpgradeSound() {
  if (Effects::SoundsManager* s = Effects::SoundsManager::Instance()) s->PlaySound_upgradeBtn();
}

}  // namespace

// Pointers are only compared here, so an active tab outside this panel's list is never
// dereferenced. Without a panel the active tab is returned unchecked.
Abilities::AbilityButton* UpgradeButton::SelectedTab() const {
  Abilities::AbilityButton* tab = BottomPanel::ActiveTab;
  if (!tab || !_bottomPanel) return tab;
  for (Abilities::AbilityButton* b : _bottomPanel->_abilityButtonList)
    if (b == tab) return tab;
  return nullptr;
}

void UpgradeButton::onEnable() {
  if (!_button) return;
  if (isCurrencyButton) {
    _button->onClick.addListener([this] { HandleForCurrency(); }, this);
    // The signals report only later changes, so the current state has to be set once by hand.
    UpdateCurrencyButtonState();
    softCurrencyChanged =
        PlayerProfile::SoftCurrencyChanged.Subscribe([this](const int64_t&) { UpdateCurrencyButtonState(); });
    infoUpdated = Abilities::AbilityButton::InfoUpdated.Subscribe(
        [this](Abilities::AbilityButton* const&) { UpdateCurrencyButtonState(); });
  } else {
    _button->onClick.addListener([this] { HandleForAds(); }, this);
    UpdateAdsButtonState(AdmobManager::IsVideoAvailable());
    videoAvailabilityChanged = AdmobManager::VideoAvailabilitiyChanged.Subscribe(
        [this](const bool& available) { UpdateAdsButtonState(available); });
  }
}

void UpgradeButton::onDisable() {
  // This clears the whole onClick list, including listeners added elsewhere. The pending video's
  // subscriptions are deliberately not among those disposed below: a video watched while the
  // button is disabled still pays.
  if (_button) _button->onClick.removeAllListeners();
  softCurrencyChanged.dispose();
  infoUpdated.dispose();
  videoAvailabilityChanged.dispose();
}

void UpgradeButton::onDestroy() { DropPendingVideo(); }

void UpgradeButton::DropPendingVideo() {
  rewardedVideoWatched.dispose();
  rewardedVideoClosed.dispose();
}

void UpgradeButton::UpdateCurrencyButtonState() {
  if (!_purchaseBtn) return;
  if (EnoughSoftCurrency())
    _purchaseBtn->Enable();
  else
    _purchaseBtn->Disable();
}

void UpgradeButton::UpdateAdsButtonState(bool available) {
  if (!_purchaseBtn) return;
  if (available)
    _purchaseBtn->Enable();
  else
    _purchaseBtn->Disable();
}

bool UpgradeButton::EnoughSoftCurrency() const {
  Abilities::AbilityButton* tab = SelectedTab();
  if (!tab) return false;
  if (tab->IsBoost()) return true;
  return PlayerProfile::SoftCurrency() >= Abilities::AbilityButton::GetAbilityPriceByAbilityData(tab->AbilityData);
}

void UpgradeButton::HandleForCurrency() {
  Abilities::AbilityButton* tab = SelectedTab();
  if (!tab) return;
  // The boost has no price and no level: paying for it would only raise a level nothing reads.
  if (tab->IsBoost()) {
    zk::log::get("upgrades")->warn("the boost cannot be bought for soft currency");
    return;
  }
  const int64_t price = Abilities::AbilityButton::GetAbilityPriceByAbilityData(tab->AbilityData);
  // Checked again at the press, whatever state the button shows. A balance equal to the price is
  // enough: 100 against a price of 100 passes and leaves 0.
  if (PlayerProfile::SoftCurrency() < price) return;
  PlayerProfile::AddSoftCurrency(-price);
  playUpgradeSound();
  PlayerProfile::UpgradeAbility(tab->AbilityData.Id);
  tab->UpdateInfo(false);
}

void UpgradeButton::HandleForAds() {
  if (!AdmobManager::IsVideoAvailable()) return;
  // A second request replaces the first, so one watched video cannot be paid twice by this button.
  DropPendingVideo();
  // Each outcome drops the other's subscription. Both are in place before ShowRewardedVideo fires,
  // so an answer given during that call is heard too.
  rewardedVideoWatched = AdmobManager::RewardedVideoWatched.SubscribeFirst([this](const zk::rx::Unit&) {
    rewardedVideoClosed.dispose();
    OnVideoWatched();
  });
  // A dismissed video ends the wait: left listening, the next video watched anywhere would pay this button.
  rewardedVideoClosed =
      AdmobManager::RewardedVideoClosed.SubscribeFirst([this](const zk::rx::Unit&) { rewardedVideoWatched.dispose(); });
  AdmobManager::ShowRewardedVideo.Fire();
}

void UpgradeButton::OnVideoWatched() {
  playUpgradeSound();
  // The tab is read after the video, so a selection changed meanwhile decides the reward. With no
  // tab selected the free ability is redeemed.
  Abilities::AbilityButton* tab = SelectedTab();
  if (tab && tab->IsBoost())
    BoostRewardPopUp::Show.Fire();
  else
    Abilities::FreeAbilityGenerator::RedeemAbility();
}

}  // namespace UI
