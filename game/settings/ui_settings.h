#pragma once
#include <string>

#include "game/settings/settings_remote_adapter.h"

namespace RuntimeSettings {

class UISettings : public SettingsRemoteAdapter {
 public:
  explicit UISettings(std::string name = "UI") : SettingsRemoteAdapter("UISettings", std::move(name)) {}

  std::string _metersPattern = "{0}M";                  // the distance pointer's label
  std::string _reachToUnlock = "REACH {0}m TO UNLOCK";  // a locked skin's label
  float _recheckDuration = 2;
};

}  // namespace RuntimeSettings
