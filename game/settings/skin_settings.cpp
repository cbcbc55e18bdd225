/*
 * Replaces the base class's pass over _localProperties with entries generated from the skin list.
 * GetSkinValue and GetSkinUnlockType build the same keys, so they find these entries once
 * PushLocalDefaults has run.
 */
#include "game/settings/skin_settings.h"

namespace Skins {

void SkinSettings::PushLocalDefaults() {
  LocalLookup.clear();
  for (const SkinSettingsEntry& skin : Skins) {
    if (skin.IsRandomizerSkin) continue;
    std::string valueId = GetIdForValue(skin);
    // The first skin with a given name supplies the value; a later one with that name adds
    // nothing.
    if (!LocalLookup.count(valueId)) {
      RuntimeSettings::LocalSettingsData d;
      d.Id = valueId;
      d.UseRemoteSettings = true;
      d.SettingType = RuntimeSettings::SettingType::Long;
      d.LongValue = skin.LocalValueToUnlock;
      LocalLookup.emplace(std::move(valueId), std::move(d));
    }
    std::string typeId = GetIdForUnlockType(skin);
    if (!LocalLookup.count(typeId)) {
      RuntimeSettings::LocalSettingsData d;
      d.Id = typeId;
      d.UseRemoteSettings = true;
      d.SettingType = RuntimeSettings::SettingType::Int;
      d.IntValue = skin.LocalUnlockType;
      LocalLookup.emplace(std::move(typeId), std::move(d));
    }
  }
}

}  // namespace Skins
