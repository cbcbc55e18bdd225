#pragma once
#include <vector>

#include "game/settings/ability_data.h"
#include "game/settings/settings_remote_adapter.h"

namespace Abilities {

class AbilitySettings : public RuntimeSettings::SettingsRemoteAdapter {
 public:
  explicit AbilitySettings(std::string name = "Abilities")
      : SettingsRemoteAdapter("AbilitySettings", std::move(name)) {}

  std::vector<AbilityData> _abilityList;  // the abilities the free offer may draw: never the boost
  // The boost tab's record. Kept out of the list: the boost has no levels, so the offer must never draw it.
  AbilityData _boostAbility{"boost", "BOOST", "gears", "", "", "", AbilityType::Boost};

  // An entry drawn uniformly from the list; null when the list is empty.
  const AbilityData* GetRandomAbility() const;
  // An entry of the list by id; null when none (the boost is not in the list).
  const AbilityData* FindAbility(std::string_view id) const;
};

}  // namespace Abilities
