#pragma once
// What the run asks of features outside it (profile, settings, tutorial, pause screen, popups, sounds).
// Each link starts with the behaviour of "that feature is not there" and is pointed at the real feature
// when the game scene is built; tests set the ones they need. Reset with every world.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/vector3.h"

namespace PlayerControl {

struct RunLinks {
  // PlayerProfile.GetUpgradeLevel(abilityId).
  std::function<int(const std::string&)> upgradeLevel = [](const std::string&) { return 0; };
  // AbilitySettings "boostCount".
  std::function<int()> boostCount = [] { return 1; };
  // GameSettings float by key (income curve points).
  std::function<float(const std::string&, float)> gameSettingFloat = [](const std::string&, float def) { return def; };
  // TutorialManager.Instance.Running.
  std::function<bool()> tutorialRunning = [] { return false; };
  // PauseScreen.IsPaused.
  std::function<bool()> gamePaused = [] { return false; };
  // PlayerProfile.IncreaseTotalLaunchCount().
  std::function<void()> increaseTotalLaunchCount = [] {};
  // The header progress bar's current value.
  std::function<void(float)> setProgressBarValue = [](float) {};
  // Custom tracking events ("preloaderComplete", "freePowerUpUse").
  std::function<void(const std::string&, bool)> trackCustomEvent = [](const std::string&, bool) {};
  // The sounds manager: "badShift", "takeOff".
  std::function<void(const std::string&)> playSound = [](const std::string&) {};
  // GUIManager.ShowAbilityButton(Boost).
  std::function<void()> showAbilityButton = [] {};
  // The end-of-run reward popup (RewardPopup.Init, then Show). Arguments: distance, soft currency, and what
  // to call once when the player has collected and the popup's fade has finished, with the amount credited
  // (plain or multiplied). Returns false when there is no popup: nothing is credited then.
  std::function<bool(float, int64_t, std::function<void(int64_t)>)> showRewardPopup =
      [](float, int64_t, std::function<void(int64_t)>) { return false; };
  // The main menu shown again after a run (BrandingScreen.Show).
  std::function<void()> showMainMenu = [] {};
  // PlayerProfile.NewScore: the run's distance, truncated toward zero.
  std::function<void(int64_t)> reportNewScore = [](int64_t) {};
  // A run has ended and its reward was credited, with the amount credited (the bot and the run log listen).
  std::function<void(float, int64_t)> runFinished = [](float, int64_t) {};
  // WorldScoreController.ResetController().
  std::function<void()> resetDistanceMarkers = [] {};
  // VehicleAnimator.TryToLaunchTrick().
  std::function<void()> tryToLaunchTrick = [] {};

  static RunLinks& get();
  static void reset();
};

}  // namespace PlayerControl
