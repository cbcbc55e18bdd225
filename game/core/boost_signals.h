#pragma once
// The free boost's signal, declared below the run so the vehicle and the effects can listen to it without
// reaching up into the pickups module (FreeAbilityGenerator::GetBoost names the same signal).
#include "game/core/signal.h"

namespace Abilities {

class AbilityButton;

struct BoostSignals {
  // The player collected a free boost; payload: the selected tab.
  static inline SignalsFramework::Signal<AbilityButton*> GetBoost;
};

}  // namespace Abilities
