/*
 * Switches one badge on or off according to the kind of button it belongs to. awake subscribes to
 * the sources of the configured type, the handlers work out the state again and pass it to
 * SetSign, and onDestroy disposes the subscriptions. An ability badge weighs its price against the
 * soft currency first and then lets a waiting free offer override the result. The skins badge also
 * keeps a flag between signals, so that closing the skins screen can bring the sign back.
 */
#include "game/ui/header/notification_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/profile/player_profile.h"
#include "game/rewards/daily_reward_manager.h"
#include "game/skins/skin_unlocker.h"
#include "game/ui/screens/bottom_panel.h"
#include "game/ui/screens/gui_manager.h"
#include "game/ui/screens/panel_screens.h"

namespace UI {

using PlayerControl::PlayerProfile;

void NotificationSign::Show() { gameObject()->setActive(true); }
void NotificationSign::Hide() { gameObject()->setActive(false); }
bool NotificationSign::IsShown() const { return gameObject()->activeSelf(); }

namespace {

bool skinsOpen() {
  GUIManager* m = GUIManager::Instance();
  return m && m->SkinsScreen && m->SkinsScreen->ActiveNow;
}

bool characterOpen() {
  GUIManager* m = GUIManager::Instance();
  return m && m->CharacterScreen && m->CharacterScreen->ActiveNow;
}

}  // namespace

void NotificationController::SetSign(bool on) {
  if (!_notificationSign) return;
  if (on)
    _notificationSign->Show();
  else
    _notificationSign->Hide();
}

// Equal ids count as a match as well as equal pointers. Without the IdOf link only the pointers
// decide.
bool NotificationController::IsThis(const Abilities::AbilityButton* b) const {
  if (b == _abilityButton) return true;
  if (!b || !_abilityButton || !AbilityBadgeLinks::IdOf) return false;
  return AbilityBadgeLinks::IdOf(b) == AbilityBadgeLinks::IdOf(_abilityButton);
}

int64_t NotificationController::Price() const {
  // INT64_MAX is a price no real balance reaches, so a badge without a button or a price source
  // stays off when the balance is compared.
  return AbilityBadgeLinks::PriceOf && _abilityButton ? AbilityBadgeLinks::PriceOf(_abilityButton) : INT64_MAX;
}

void NotificationController::awake() {
  auto onPress = [this] { SetSign(false); };
  switch (_notificationType) {
    case NotificationType::Ability:
      if (_button) _button->onClick.addListener(onPress, this);
      _subs.push_back(PlayerProfile::SoftCurrencyChanged.Subscribe([this](const int64_t& s) { OnSoftCurrency(s); }));
      _subs.push_back(
          AbilityBadgeLinks::InfoUpdated.Subscribe([this](Abilities::AbilityButton* const& b) { OnAbilityInfo(b); }));
      // An offer may already be waiting when the badge wakes, so it is checked once here without a
      // signal.
      FreeRewardCheck();
      break;
    case NotificationType::Boost:
      if (_button) _button->onClick.addListener(onPress, this);
      // No price is compared for a boost: news about another button lights the sign, news about
      // its own puts it out.
      _subs.push_back(AbilityBadgeLinks::InfoUpdated.Subscribe(
          [this](Abilities::AbilityButton* const& b) { SetSign(!IsThis(b)); }));
      break;
    case NotificationType::Skins:
      _enoughCurrency = false;
      SetSign(false);
      // A gem skin counts as locked while it is not unlocked; the unlocker's set holds distance skins only.
      _subs.push_back(Skins::SkinUnlocker::LockedSkinsChanged.Subscribe(
          [this] { OnLockedSkins(Skins::LockedHardCurrencyPrices()); }));
      _subs.push_back(PlayerProfile::HardCurrencyChanged.Subscribe([this](const int64_t& h) { OnHardCurrency(h); }));
      _subs.push_back(ParentScreen::ToggleScreen.Subscribe([this] { OnSkinsToggle(); }));
      break;
    case NotificationType::Character:
      SetSign(!PlayerProfile::CharacterTabHasAlreadyPressed());
      _subs.push_back(ParentScreen::ToggleScreen.Subscribe([this] { OnCharacterToggle(); }));
      break;
    case NotificationType::MiniGame:
      SetSign(false);
      _subs.push_back(DailyReward::DailyRewardManager::IsAvailable.Subscribe([this](const bool& b) { SetSign(b); }));
      break;
  }
}

void NotificationController::onDestroy() {
  for (auto& s : _subs) s.dispose();
  _subs.clear();
}

void NotificationController::OnSoftCurrency(int64_t s) {
  const Abilities::AbilityButton* tab = BottomPanel::ActiveTab;
  // No open tab counts like the badge's own tab and keeps the sign off. With another tab open and
  // a price of 200, a balance of 200 lights it and 199 does not.
  if (tab && !IsThis(tab))
    SetSign(s >= Price());
  else
    SetSign(false);
  FreeRewardCheck();
}

void NotificationController::OnAbilityInfo(const Abilities::AbilityButton* b) {
  if (!IsThis(b))
    SetSign(PlayerProfile::SoftCurrency() >= Price());
  else
    SetSign(false);
  FreeRewardCheck();
}

// Must run after the price check, since it overrides it. It leaves the sign alone unless the
// waiting offer has this button's ability type; on a match the sign shows only while a tab of
// another type is open.
void NotificationController::FreeRewardCheck() {
  if (!AbilityBadgeLinks::GeneratedRewardType || !AbilityBadgeLinks::TypeOf || !_abilityButton) return;
  std::optional<int> reward = AbilityBadgeLinks::GeneratedRewardType();
  int mine = AbilityBadgeLinks::TypeOf(_abilityButton);
  if (!reward || *reward != mine) return;
  const Abilities::AbilityButton* tab = BottomPanel::ActiveTab;
  SetSign(tab && AbilityBadgeLinks::TypeOf(tab) != mine);
}

void NotificationController::OnLockedSkins(const std::vector<int64_t>& hardPrices) {
  for (int64_t price : hardPrices)
    if (price <= PlayerProfile::HardCurrency()) {
      // Kept beyond this call so that OnSkinsToggle can light the sign when the skins screen
      // closes.
      _enoughCurrency = true;
      SetSign(true);
    }
}

void NotificationController::OnHardCurrency(int64_t h) {
  bool affordable = false;
  // One price within reach is enough: with 50 and 80 locked, a balance of 60 will do. An empty
  // list puts the sign out.
  for (int64_t price : Skins::LockedHardCurrencyPrices()) affordable = affordable || price <= h;
  if (!affordable)
    SetSign(false);
  else if (!skinsOpen())
    SetSign(true);
}

void NotificationController::OnSkinsToggle() {
  if (skinsOpen())
    SetSign(false);
  else if (_enoughCurrency)
    SetSign(true);
}

void NotificationController::OnCharacterToggle() {
  // Recorded before the flag is read below, so opening the screen can put the sign out in the same
  // call.
  if (characterOpen()) PlayerProfile::CharacterTabPress();
  SetSign(!PlayerProfile::CharacterTabHasAlreadyPressed());
}

}  // namespace UI
