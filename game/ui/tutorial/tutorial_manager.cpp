/*
 * Drives the tutorial as one routine, Flow(), which shows a hint, waits for a game condition and
 * moves on: first the launch, then the gear shifts, then the upgrade. Signal callbacks only set
 * flags; the routine polls them in its WaitUntil conditions and does the work itself. Within the
 * gear loop, blocked taps and the stopped clock are both undone before a pass ends. EndTutorial()
 * records completion, which awake() checks to switch the object off.
 */
#include "game/ui/tutorial/tutorial_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/profile/player_profile.h"
#include "game/publisher_sdk/kovix_tracking.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/gear_box.h"
#include "game/run/input_manager.h"
#include "game/run/vehicle.h"
#include "game/ui/abilities/ability_button.h"
#include "game/ui/screens/bottom_panel.h"
#include "game/ui/screens/branding_screen.h"

namespace Tutorial {

using PlayerControl::GameManager;
using PlayerControl::PlayerProfile;
using PlayerControl::Vehicle;

namespace {

void setActive(zk::GameObject* go, bool value) {
  if (go) go->setActive(value);
}

}  // namespace

void TutorialManager::awake() {
  _instance = zk::Ref<TutorialManager>(this);
  if (PlayerProfile::TutorialCompleted()) gameObject()->setActive(false);
}

void TutorialManager::onDestroy() {
  // Another instance may have registered itself since, and its entry must stay.
  if (_instance.get() == this) _instance.reset();
  if (Paused) UnpauseTime();  // never leave the next scene with a stopped clock
}

void TutorialManager::start() {
  _gameManager = GameManager::Instance();
  _vehicle = _gameManager ? _gameManager->Player() : nullptr;
  startRoutine(Flow());
}

zk::Routine TutorialManager::Flow() {
  Running = true;
  co_await zk::WaitFrame{};

  if (auto* menu = UI::BrandingScreen::Instance()) menu->Hide();
  ActivateTapToLaunchTip(true);

  co_await zk::WaitUntil{[this] {
    // The player may not exist yet when start() runs, so the lookup is repeated here until it
    // does.
    if (!_vehicle && _gameManager) _vehicle = _gameManager->Player();
    return _vehicle && _vehicle->CurrentState() == Vehicle::State::PrepareForGear;
  }};
  _gearBox = &_vehicle->GetGearBox();
  ActivateTapToLaunchTip(false);
  // Read once, so the start and complete events carry the same level even if the profile moves on
  // during the run.
  _levelText = std::to_string(PlayerProfile::CurrentLevel());
  KovixSDK::KovixTracking::CustomEvent("tutorialLevelStart").AddCustomParameter("levelNumber", _levelText).Track(true);
  zk::Ref<TutorialManager> self(this);
  _gearSwitchSub = PlayerControl::GearBox::GearSwitched.Subscribe([self] {
    if (self) self->_gearSwitched = true;
  });

  // Each pass teaches one shift, and in top gear there is none left to teach. Taps stay off until
  // the perfect zone, so the player cannot shift early; the clock then stops before taps return,
  // leaving as much time as needed to react.
  while (_gearBox && _gearBox->CurrentGear < _gearBox->TotalGears) {
    ForbidTaps(true);
    co_await zk::WaitUntil{[this] { return _gearBox->PerfectZone(); }};
    PauseTime();
    ActivateSwitchGearTip(true);
    ActivateBlocker(false);
    ForbidTaps(false);
    co_await zk::WaitUntil{[this] { return _gearSwitched; }};
    // Cleared before the next pass, or its wait would end at once on the old shift.
    _gearSwitched = false;
    ActivateSwitchGearTip(false);
    UnpauseTime();
  }

  _gearSwitchSub.dispose();
  KovixSDK::KovixTracking::CustomEvent("tutorialLevelComplete")
      .AddCustomParameter("levelNumber", _levelText)
      .Track(true);
  GameManager::GameReset
      .SubscribeFirst([self](const SignalsFramework::Unit&) {
        if (self) self->_reset = true;
      })
      .addTo(this);
  co_await zk::WaitUntil{[this] { return _reset; }};

  AddSoftCurrencyDeficit();
  SwitchToRequiredUpgradeTab();
  ActivateMaskForUpgradeBtn(true);
  KovixSDK::KovixTracking::CustomEvent("tutorialUpgradeStart").Track(true);
  // Subscribed only now, so an ability change before this point does not count as the purchase.
  // The data itself is not looked at: a change to any ability ends the wait.
  PlayerProfile::AbilityDataChanged
      .SubscribeFirst([self](const PlayerControl::UnlockedAbilityData&) {
        if (self) self->_upgrade = true;
      })
      .addTo(this);
  co_await zk::WaitUntil{[this] { return _upgrade; }};

  KovixSDK::KovixTracking::CustomEvent("tutorialUpgradeComplete").Track(true);
  ActivateMaskForUpgradeBtn(false);
  Running = false;
  // Comes last because it deactivates the object this routine was started on.
  EndTutorial();
}

void TutorialManager::ForbidTaps(bool value) {
  ActivateBlocker(value);
  if (auto* input = PlayerControl::InputManager::Instance()) input->Activate(!value);
}

void TutorialManager::ActivateBlocker(bool value) { setActive(_tutorialUIRefs.Blocker, value); }

void TutorialManager::PauseTime() {
  TimeManagement::CustomTime::SetLocalTimeScale(0);
  Paused = true;
}

void TutorialManager::UnpauseTime() {
  // The scale goes to 1, not back to whatever it was before PauseTime().
  TimeManagement::CustomTime::SetLocalTimeScale(1);
  Paused = false;
}

void TutorialManager::ActivateSwitchGearTip(bool value) { setActive(_tutorialUIRefs.SwitchGearTip, value); }

void TutorialManager::ActivateTapToLaunchTip(bool value) {
  setActive(_tutorialUIRefs.TapToLaunchTip, value);
  setActive(_tutorialUIRefs.ClickableBlocker, value);
}

namespace {

Abilities::AbilityButton* upgradeButton(zk::World& w, Abilities::AbilityType type) {
  auto* panel = w.findObjectOfType<UI::BottomPanel>(true);
  return panel ? panel->GetAbilityButtonByAbilityType(type) : nullptr;
}

}  // namespace

void TutorialManager::AddSoftCurrencyDeficit() {
  Abilities::AbilityButton* button = upgradeButton(world(), _tutorialSettings.UpgradeAbilityType);
  if (!button) {
    zk::log::get("tutorial")->warn("no upgrade button for the taught ability; no coins are topped up");
    return;
  }
  const int64_t price = Abilities::AbilityButton::GetAbilityPriceByAbilityData(button->AbilityData);
  const int64_t soft = PlayerProfile::SoftCurrency();
  // With a price of 100 and 30 coins this adds 71, leaving 101; a player holding exactly 100 gets
  // nothing.
  if (price > soft) PlayerProfile::AddSoftCurrency(price - soft + 1);
}

void TutorialManager::SwitchToRequiredUpgradeTab() {
  if (Abilities::AbilityButton* button = upgradeButton(world(), _tutorialSettings.UpgradeAbilityType))
    button->UpdateInfo(false);
}

void TutorialManager::ActivateMaskForUpgradeBtn(bool value) { setActive(_tutorialUIRefs.UpgradeMask, value); }

void TutorialManager::EndTutorial() {
  PlayerProfile::CompleteTutorial(true);
  gameObject()->setActive(false);
}

void TutorialManager::LaunchFromHint() {
  auto* gm = GameManager::Instance();
  // Running is set only while Flow() is under way, so a press before or after it starts nothing.
  if (!gm || !Running) return;
  // Hides the button before the run starts, so a second tap cannot launch again. Flow() hides it
  // once more when the vehicle is ready, which is harmless.
  ActivateTapToLaunchTip(false);
  gm->ButtonStart();
  // Input stays on until Flow() enters the gear loop, where ForbidTaps(true) turns it off.
  if (auto* input = PlayerControl::InputManager::Instance()) input->Activate(true);
}

}  // namespace Tutorial
