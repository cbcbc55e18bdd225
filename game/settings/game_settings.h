#pragma once
#include "game/settings/settings_remote_adapter.h"

namespace RuntimeSettings {

class GameSettings : public SettingsRemoteAdapter {
 public:
  explicit GameSettings(std::string name = "Game") : SettingsRemoteAdapter("GameSettings", std::move(name)) {}

  float _skinUnlockerCheckDelay = 1;  // seconds between two checks of the skin unlocker
  float SkinUnlockerCheckDelay() const { return _skinUnlockerCheckDelay; }
};

}  // namespace RuntimeSettings
