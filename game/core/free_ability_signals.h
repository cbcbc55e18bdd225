#pragma once
// The free-boost offer's signal, heard by the vehicle and the effects, which sit apart from the pickups.
#include "game/core/signal.h"

namespace Abilities {

class AbilityButton;

struct FreeAbilitySignals {
  // The player collected a free boost; payload: the selected tab.
  static inline SignalsFramework::Signal<AbilityButton*> GetBoost;
};

}  // namespace Abilities
