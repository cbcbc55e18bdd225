#pragma once
// Free boost offers. Only the signal exists so far: the vehicle listens to it; nothing fires it yet.
#include "game/core/free_ability_signals.h"

namespace Abilities {

class FreeAbilityGenerator : public FreeAbilitySignals {};

}  // namespace Abilities
