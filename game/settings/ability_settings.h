#pragma once
#include <vector>

#include "game/settings/ability_data.h"
#include "game/settings/settings_remote_adapter.h"

namespace Abilities {

class AbilitySettings : public RuntimeSettings::SettingsRemoteAdapter {
 public:
  explicit AbilitySettings(std::string name = "Abilities")
      : SettingsRemoteAdapter("AbilitySettings", std::move(name)) {}

  std::vector<AbilityData> _abilityList;  // the abilities the free offer may draw

  // An entry drawn uniformly from the list; null when the list is empty.
  const AbilityData* GetRandomAbility() const;
  const AbilityData* FindAbility(std::string_view id) const;
};

}  // namespace Abilities
