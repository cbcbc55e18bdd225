#pragma once
// What the next level of an ability costs: the start price times the multiplier to the power of the level,
// in 32-bit float and truncated toward zero (100 x 1.5^L gives 100, 150, 225, 337, 506). The ability tab's
// GetAbilityPriceByAbilityData forwards here.
#include <cstdint>

#include "game/settings/ability_data.h"

namespace Abilities {

int64_t AbilityPrice(int64_t startPrice, float priceMultiplier, int32_t level);

// The price of the ability's next level, from its settings keys and the profile's level.
int64_t GetAbilityPriceByAbilityData(const AbilityData& abilityData);

}  // namespace Abilities
