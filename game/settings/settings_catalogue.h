#pragma once
// Every settings key the game reads: its asset, type and built-in default, used when an asset file lacks
// the key or holds a value that does not load. Besides the SettingsConst keys it lists the keys other
// features read (ability prices and effects, drop-zone rewards). Bounds are authored in the assets.
#include <span>
#include <string_view>

#include "game/settings/local_settings_data.h"

namespace RuntimeSettings {

enum class SettingsAsset { Game, UI, Monetization, Ability, Pickup, Skin };

struct SettingSpec {
  std::string_view key;
  SettingType type;
  SettingsAsset asset;
  double number = 0;      // default of Float, Int, Long
  bool flag = false;      // default of Bool
  std::string_view text;  // default of String
  bool pattern = false;   // a String that must format with one argument
  bool remote = true;
};

std::span<const SettingSpec> SettingsCatalogue();
const SettingSpec* FindSettingSpec(SettingsAsset asset, std::string_view key);
// The built-in default entry of a key.
LocalSettingsData DefaultEntry(const SettingSpec& spec);
std::string_view SettingsAssetTypeName(SettingsAsset asset);

}  // namespace RuntimeSettings
