#pragma once
// The settings assets the game ships, loaded and assigned as the start-up sequence does, with a way to
// change one value for a test. Every key reads its local value: no remote configuration takes part.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string_view>

#include "game/settings/settings.h"
#include "game/settings/settings_asset_loader.h"

namespace zk::testing {

struct ShippedSettings {
  RuntimeSettings::SettingsAssets assets =
      RuntimeSettings::LoadSettingsAssets(std::filesystem::path(ZK_SOURCE_DIR) / "assets" / "settings");

  ShippedSettings() {
    for (RuntimeSettings::SettingsRemoteAdapter* a : all()) {
      a->PushLocalDefaults();
      for (auto& [key, data] : a->LocalLookup) data.UseRemoteSettings = false;
    }
    RuntimeSettings::Settings::Assign(assets.game.get(), assets.ui.get(), assets.monetization.get(),
                                      assets.abilities.get(), assets.pickups.get());
  }
  std::array<RuntimeSettings::SettingsRemoteAdapter*, 5> all() {
    return {assets.game.get(), assets.ui.get(), assets.monetization.get(), assets.abilities.get(),
            assets.pickups.get()};
  }
  // The local entry of `key` in whichever asset holds it.
  RuntimeSettings::LocalSettingsData& local(std::string_view key) {
    for (RuntimeSettings::SettingsRemoteAdapter* a : all())
      if (auto it = a->LocalLookup.find(key); it != a->LocalLookup.end()) return it->second;
    ADD_FAILURE() << "no settings key " << key;
    static RuntimeSettings::LocalSettingsData none;
    return none;
  }
};

}  // namespace zk::testing
