#pragma once
#include "engine/core/object_template.h"
#include "game/settings/ability_data.h"
#include "game/settings/settings_remote_adapter.h"

namespace RuntimeSettings {

class PickupSettings : public SettingsRemoteAdapter {
 public:
  explicit PickupSettings(std::string name = "Pickups") : SettingsRemoteAdapter("PickupSettings", std::move(name)) {}

  zk::TemplatePtr _softCurrencyTemplate;  // set where the scene's templates are made
  zk::TemplatePtr _hardCurrencyTemplate;
  Abilities::AbilityData _softCurrencyToAbilityLevel;  // the upgrade whose level scales soft-currency pickups
};

}  // namespace RuntimeSettings
