#pragma once
// The first-launch tutorial: it leads a new player through one run (stopping the game clock in each gear's
// perfect zone until the player taps) and one upgrade, then marks itself completed in the profile and never runs
// again. Other features read Running and Paused: the gearbox holds its timer in the perfect zone, pausing is not
// offered while the clock is stopped here, the offline reward waits and the free offer is held back.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/reactive/subscription.h"
#include "game/settings/ability_data.h"

namespace zk {
class GameObject;
}

namespace PlayerControl {
class GameManager;
class GearBox;
class Vehicle;
}  // namespace PlayerControl

namespace Tutorial {

struct TutorialSettings {
  Abilities::AbilityType UpgradeAbilityType = Abilities::AbilityType::Speed;
};

struct TutorialUIRefs {
  zk::GameObject* Blocker = nullptr;           // swallows every touch
  zk::GameObject* ClickableBlocker = nullptr;  // a full-screen button that launches the run
  zk::GameObject* UpgradeMask = nullptr;       // leaves only the upgrade button free
  zk::GameObject* SwitchGearTip = nullptr;
  zk::GameObject* TapToLaunchTip = nullptr;
};

class TutorialManager : public zk::Component {
 public:
  static TutorialManager* Instance() { return _instance.get(); }

  TutorialSettings _tutorialSettings;
  TutorialUIRefs _tutorialUIRefs;
  bool Running = false;
  bool Paused = false;

  // Blocker on and tap input off, or the reverse.
  void ForbidTaps(bool value);
  void ActivateBlocker(bool value);
  void PauseTime();
  void UnpauseTime();
  void ActivateSwitchGearTip(bool value);
  void ActivateTapToLaunchTip(bool value);
  // Gives the player one coin more than the taught upgrade costs, when short of it.
  void AddSoftCurrencyDeficit();
  void SwitchToRequiredUpgradeTab();
  void ActivateMaskForUpgradeBtn(bool value);
  void EndTutorial();

  // What the launch hint's full-screen button does: what the start screen's tap zone does.
  void LaunchFromHint();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  zk::Routine Flow();

  PlayerControl::GameManager* _gameManager = nullptr;
  PlayerControl::GearBox* _gearBox = nullptr;
  PlayerControl::Vehicle* _vehicle = nullptr;
  zk::rx::Subscription _gearSwitchSub;
  bool _reset = false, _upgrade = false, _gearSwitched = false;
  std::string _levelText;

  static inline zk::Ref<TutorialManager> _instance;
};

}  // namespace Tutorial
