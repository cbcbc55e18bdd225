#pragma once
// Loads the settings assets from assets/settings/*.json:
//   { "type": "GameSettings", "name": "Game", "note": "...",
//     "fields": { "_skinUnlockerCheckDelay": 1 },
//     "properties": [ { "id": "pickupSpawnDelay", "type": "Float", "value": 0.4, "remote": true, "min": 0.01 },
//                     ... ] }
// "min" and "max" are optional bounds of a number, kept where a value beyond them would break its reader; a
// remote value outside them is not used. Loading validates: a missing key, a wrong type or a value outside
// its type or its bounds is logged with the file and key named, and the built-in default is used. Keys the
// game does not know are kept as authored.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string_view>

#include "game/settings/ability_settings.h"
#include "game/settings/firebase_settings.h"
#include "game/settings/game_settings.h"
#include "game/settings/monetization_settings.h"
#include "game/settings/pickup_settings.h"
#include "game/settings/settings_catalogue.h"
#include "game/settings/skin_settings.h"
#include "game/settings/ui_settings.h"

namespace RuntimeSettings {

// $ZARNOK_ASSETS if set, else the source tree's assets folder.
std::filesystem::path AssetsDir();

struct SettingsAssets {
  std::shared_ptr<RuntimeSettings::GameSettings> game;
  std::shared_ptr<RuntimeSettings::UISettings> ui;
  std::shared_ptr<RuntimeSettings::MonetizationSettings> monetization;
  std::shared_ptr<Abilities::AbilitySettings> abilities;
  std::shared_ptr<RuntimeSettings::PickupSettings> pickups;
  std::shared_ptr<Skins::SkinSettings> skins;
  FirebaseSettings firebase;
};

// The seven files under `folder` (default: AssetsDir()/settings).
SettingsAssets LoadSettingsAssets(const std::filesystem::path& folder = AssetsDir() / "settings");

// One asset from a parsed document; `fileName` names the file in messages. A document that is not an
// object leaves every key at its built-in default.
void LoadSettingsAsset(SettingsRemoteAdapter& asset, SettingsAsset kind, const nlohmann::json& doc,
                       std::string_view fileName);
FirebaseSettings LoadFirebaseSettings(const nlohmann::json& doc, std::string_view fileName);
// The file's document; a missing or malformed file is logged and reads as null.
nlohmann::json ReadAssetDocument(const std::filesystem::path& file);

}  // namespace RuntimeSettings
