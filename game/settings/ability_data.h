#pragma once
// One ability of the player, as a designer record: its upgrade id and the settings keys of its price rule
// and effect.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Abilities {

enum class AbilityType : int32_t { Boost = 0, Speed = 1, Acceleration = 2, OfflineEarning = 3 };

std::optional<AbilityType> ParseAbilityType(std::string_view name);
// The type whose levels the rest of the game reads under `id`; nullopt for an id it does not know.
std::optional<AbilityType> AbilityTypeOfId(std::string_view id);

struct AbilityData {
  std::string Id;  // "boost", "speed", "acceleration" or "offlineEarning"
  std::string Name;
  std::string Description;
  std::string StartPriceId;       // Long: price of the first upgrade
  std::string PriceMultiplierId;  // Float: price growth per level
  std::string UpgradePercentId;   // Float: effect per level, shown in the information view
  Abilities::AbilityType AbilityType = Abilities::AbilityType::Boost;
};

}  // namespace Abilities
