/*
 * Computes an ability's price in float and keeps the result within int64; the overload by ability
 * data only gathers the start price, multiplier and level for that formula.
 */
#include "game/pickups/ability_price.h"

#include <cmath>
#include <limits>

#include "game/profile/player_profile.h"
#include "game/settings/settings.h"

namespace Abilities {

int64_t AbilityPrice(int64_t startPrice, float priceMultiplier, int32_t level) {
  const float price = float(startPrice) * std::pow(priceMultiplier, float(level));
  // A price beyond int64 (a remote multiplier gone wild) would be undefined to convert: it stays unaffordable.
  if (std::isnan(price)) return std::numeric_limits<int64_t>::max();
  // As a float this literal is exactly 2^63, one above the int64 maximum, so whatever passes both
  // range checks converts without overflow.
  if (price >= 9.2233720e18f) return std::numeric_limits<int64_t>::max();
  if (price <= -9.2233720e18f) return std::numeric_limits<int64_t>::min();
  return int64_t(price);
}

int64_t GetAbilityPriceByAbilityData(const AbilityData& abilityData) {
  AbilitySettings* settings = RuntimeSettings::Settings::AbilitySettings;
  // Missing settings make the ability unaffordable rather than free.
  if (!settings) return std::numeric_limits<int64_t>::max();
  return AbilityPrice(settings->GetLong(abilityData.StartPriceId), settings->GetFloat(abilityData.PriceMultiplierId),
                      PlayerControl::PlayerProfile::GetUpgradeLevel(abilityData.Id));
}

}  // namespace Abilities
