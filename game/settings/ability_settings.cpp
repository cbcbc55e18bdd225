/*
 * Turns ability names and ids into types and looks up records in the designer's list. Both text
 * matches are exact and case-sensitive: "Boost" is a name, "boost" an id.
 */
#include "game/settings/ability_settings.h"

#include "engine/core/world.h"

namespace Abilities {

std::optional<AbilityType> ParseAbilityType(std::string_view name) {
  if (name == "Boost") return AbilityType::Boost;
  if (name == "Speed") return AbilityType::Speed;
  if (name == "Acceleration") return AbilityType::Acceleration;
  if (name == "OfflineEarning") return AbilityType::OfflineEarning;
  return std::nullopt;
}

std::optional<AbilityType> AbilityTypeOfId(std::string_view id) {
  if (id == "boost") return AbilityType::Boost;
  if (id == "speed") return AbilityType::Speed;
  if (id == "acceleration") return AbilityType::Acceleration;
  if (id == "offlineEarning") return AbilityType::OfflineEarning;
  return std::nullopt;
}

const AbilityData* AbilitySettings::GetRandomAbility() const {
  if (_abilityList.empty()) return nullptr;
  zk::World* world = zk::World::current();
  // The draw must leave out its upper bound to stay a valid index. With no current world the first
  // entry is returned.
  int index = world ? world->random().range(0, int(_abilityList.size())) : 0;
  return &_abilityList[size_t(index)];
}

// The pointer refers into the list, so changing the list can invalidate it.
const AbilityData* AbilitySettings::FindAbility(std::string_view id) const {
  for (const AbilityData& a : _abilityList)
    if (a.Id == id) return &a;
  return nullptr;
}

}  // namespace Abilities
