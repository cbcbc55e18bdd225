#pragma once
// Free boost offers. Only the signal exists so far: the vehicle listens to it; nothing fires it yet.
#include "game/core/signal.h"

namespace Abilities {

class AbilityButton;

class FreeAbilityGenerator {
 public:
  // The player collected a free boost; payload: the selected tab.
  static inline SignalsFramework::Signal<AbilityButton*> GetBoost;
};

}  // namespace Abilities
