#pragma once
// The skins' remote-tunable unlock values: for every skin but the randomiser, "<SkinName>_Value" (Long) and
// "<SkinName>_SkinUnlockType" (Int), made from the skin list instead of an authored list.
#include <cstdint>
#include <string>
#include <vector>

#include "game/settings/settings_remote_adapter.h"

namespace Skins {

// What the settings need of a skin of the catalogue.
struct SkinSettingsEntry {
  std::string SkinName;
  int32_t LocalValueToUnlock = 0;  // metres for a distance skin, price for a hard-currency skin
  int32_t LocalUnlockType = 0;     // Distance 0, Included 1, HardCurrency 2
  bool IsRandomizerSkin = false;
};

class SkinSettings : public RuntimeSettings::SettingsRemoteAdapter {
 public:
  explicit SkinSettings(std::string name = "Skins") : SettingsRemoteAdapter("SkinSettings", std::move(name)) {}

  std::vector<SkinSettingsEntry> Skins;  // catalogue order

  void PushLocalDefaults() override;
  static std::string GetIdForValue(const SkinSettingsEntry& skin) { return skin.SkinName + "_Value"; }
  static std::string GetIdForUnlockType(const SkinSettingsEntry& skin) { return skin.SkinName + "_SkinUnlockType"; }
  int64_t GetSkinValue(const SkinSettingsEntry& skin) { return GetLong(GetIdForValue(skin)); }
  int32_t GetSkinUnlockType(const SkinSettingsEntry& skin) { return GetInt(GetIdForUnlockType(skin)); }
};

}  // namespace Skins
