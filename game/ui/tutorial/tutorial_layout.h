#pragma once
// Builds the tutorial's own canvas above the menu and the ride: the touch blocker, the launch hint's full-screen
// button, the upgrade mask with its hole over the buy button, and the two hints with their animated hands.
// Everything starts hidden; the tutorial shows what each step needs.
#include <string>

#include "engine/math/color.h"
#include "game/settings/ability_data.h"

namespace zk {
class World;
}

namespace Tutorial {

class TutorialManager;

// assets/ui/tutorial.json
struct TutorialLook {
  Abilities::AbilityType upgradeAbility = Abilities::AbilityType::Speed;
  std::string tapToLaunch = "Tap to launch!";
  std::string switchGear = "Tap now to shift!";
  std::string buyUpgrade = "Buy your first upgrade";
  zk::Color text{1, 1, 1, 1};
  zk::Color shadow{0, 0, 0, 0.45f};
  zk::Color hand{1, 1, 1, 1};
  zk::Color ripple{1, 1, 1, 0.8f};
  zk::Color highlight{1.0f, 0.8f, 0.22f, 1};
  float fontSize = 72;
  int sortingOrder = 60;  // above the menu and the ride, below popups' videos and the modal dialogs
};

// The canvas "Tutorial" and its manager; the hole follows `buyButtonPath` under the canvas "MainMenu" when it
// is there (searched once the menu exists).
TutorialManager* buildTutorial(zk::World& w, const TutorialLook& look);

}  // namespace Tutorial
