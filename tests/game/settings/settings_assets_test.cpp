/*
 * Runs the asset loader on the shipped files, on small documents built in place, and on a folder
 * without assets. A good asset must load without a log record, while a faulty entry must leave its
 * built-in default behind and log what was wrong. The in-place documents are loaded into a bare
 * settings object, so the tests can look at the stored entries directly; values read through a
 * getter need PushLocalDefaults first. Abilities get separate checks for the offered list and for
 * the boost record.
 */
#include <gtest/gtest.h>

#include "game/settings/settings_asset_loader.h"
#include "game/settings/settings_const.h"
#include "tests/support/world_fixture.h"

namespace RuntimeSettings {
namespace {

using nlohmann::json;

// The result points into the asset's own list, so it is valid only until that list changes; null
// means that the key is absent.
const LocalSettingsData* findEntry(const SettingsRemoteAdapter& asset, std::string_view key) {
  for (const auto& d : asset._localProperties)
    if (d.Id == key) return &d;
  return nullptr;
}

class SettingsAssetsTest : public zk::testing::WorldFixture {};

TEST_F(SettingsAssetsTest, TheShippedAssetsHoldEveryKeyWithItsTypeAndLoadCleanly) {
  SettingsAssets a = LoadSettingsAssets(std::filesystem::path(ZK_SOURCE_DIR) / "assets" / "settings");
  // Any log record from loading fails the test and shows its text as the reason.
  for (const auto& r : logs_.records()) ADD_FAILURE() << r.text;
  // The order here has to match the numeric values of SettingsAsset, because spec.asset is used as
  // the index; a new or moved enumerator needs the same change in this array.
  const SettingsRemoteAdapter* byAsset[] = {a.game.get(),      a.ui.get(),      a.monetization.get(),
                                            a.abilities.get(), a.pickups.get(), a.skins.get()};
  for (const SettingSpec& spec : SettingsCatalogue()) {
    const LocalSettingsData* d = findEntry(*byAsset[int(spec.asset)], spec.key);
    ASSERT_NE(d, nullptr) << spec.key;
    EXPECT_EQ(d->SettingType, spec.type) << spec.key;
  }
  EXPECT_EQ(a.game->name(), "Game");
  EXPECT_EQ(a.abilities->_abilityList.size(), 3u);
  EXPECT_EQ(a.abilities->_boostAbility.Description, "gears");
  EXPECT_EQ(a.pickups->_softCurrencyToAbilityLevel.StartPriceId, "offlineEarningStartPrice");
  EXPECT_EQ(a.firebase.FetchEachXMinutes, 15);
  // The skins' keys come from the skin catalogue; tests/game/skins checks them.
}

TEST_F(SettingsAssetsTest, BadEntriesAreReportedWithFileAndKeyAndTakeTheBuiltInDefault) {
  struct Case {
    json property;  // one entry of "properties"
    const char* message;
    float expected;  // pickupSpawnDelay as loaded
  };
  // Builds an otherwise good entry with a minimum of 0.01, so a case varies just the part it is
  // about.
  auto prop = [](json type, json value, json remote = true) {
    return json{{"id", "pickupSpawnDelay"}, {"type", type}, {"value", value}, {"remote", remote}, {"min", 0.01}};
  };
  // 0 is refused because it lies under 0.01, and 1e39 because a float ends near 3.4e38, whereas
  // 500 passes for lack of a maximum. A number in quotes is refused instead of being converted. An
  // entry without an id is skipped, and the key then gets its default as if it were missing.
  const Case cases[] = {
      {prop("Float", 0.9), "", 0.9f},
      {prop("Float", "0.9"), "pickup_settings.json: key 'pickupSpawnDelay' is not a number; using the built-in default",
       0.4f},
      {prop("Float", 0),
       "pickup_settings.json: key 'pickupSpawnDelay' is below its minimum 0.01; using the built-in default", 0.4f},
      {prop("Float", 1e39), "pickup_settings.json: key 'pickupSpawnDelay' is out of its range", 0.4f},
      {prop("Float", 500), "", 500.0f},  // no maximum authored
      {prop("Int", 1), "pickup_settings.json: key 'pickupSpawnDelay' is declared Int, but is read as Float", 0.4f},
      {prop("Float", 0.9, "yes"), "pickup_settings.json: key 'pickupSpawnDelay' has no remote flag", 0.4f},
      {json{{"type", "Float"}}, "pickup_settings.json: property 0 has no key; skipped", 0.4f},
  };
  for (const Case& c : cases) {
    logs_.clear();
    PickupSettings pickups;
    LoadSettingsAsset(pickups, SettingsAsset::Pickup, json{{"properties", json::array({c.property})}},
                      "pickup_settings.json");
    const LocalSettingsData* d = findEntry(pickups, "pickupSpawnDelay");
    ASSERT_NE(d, nullptr) << c.message;
    EXPECT_FLOAT_EQ(d->FloatValue, c.expected) << c.message;
    if (c.property.contains("id")) {
      EXPECT_DOUBLE_EQ(d->Min, 0.01) << "the authored bound guards remote values, also beside a built-in default";
    }
    if (*c.message) {
      EXPECT_TRUE(logs_.contains(c.message)) << c.message;
    }
    // None of the documents contains pickupPerRedZone, so this report is expected beside the one
    // under test, in the good cases too.
    EXPECT_TRUE(logs_.contains("pickup_settings.json: key 'pickupPerRedZone' is missing; using the built-in default"));
  }
}

// The free offer draws from the list, so only levelled abilities with ids the game reads may enter it; the
// boost has its own record beside the list.
TEST_F(SettingsAssetsTest, TheAbilityListKeepsOnlyLevelledAbilitiesUnderKnownIds) {
  auto ability = [](const char* id, const char* type) {
    return json{{"Id", id}, {"Name", id}, {"AbilityType", type}, {"Description", "d"}};
  };
  struct Case {
    json entry;
    const char* message;  // empty: kept
  };
  // Ids are case-sensitive: speed is kept, Speed is not. The last two cases fail on the
  // AbilityType instead. Some expected texts are just the beginning of a message, which is enough
  // for contains().
  const Case cases[] = {
      {ability("speed", "Speed"), ""},
      {ability("offlineEarning", "OfflineEarning"), ""},
      {ability("boost", "Boost"), "ability_settings.json: the boost has no levels and cannot be offered for free"},
      {ability("Speed", "Speed"), "ability_settings.json: ability 'Speed' has an id the game does not know"},
      {ability("nitro", "Speed"), "ability_settings.json: ability 'nitro' has an id the game does not know"},
      {ability("speed", "Acceleration"), "ability_settings.json: ability 'speed' has no AbilityType or one that"},
      {ability("acceleration", "Accel"), "ability_settings.json: ability 'acceleration' has no AbilityType or one"},
  };
  for (const Case& c : cases) {
    logs_.clear();
    Abilities::AbilitySettings abilities;
    // A good boost record goes along, so that its absence doesn't add a message of its own.
    LoadSettingsAsset(abilities, SettingsAsset::Ability,
                      json{{"boost", ability("boost", "Boost")}, {"abilities", json::array({c.entry})}},
                      "ability_settings.json");
    EXPECT_EQ(abilities._abilityList.size(), *c.message ? 0u : 1u) << c.entry.dump();
    if (*c.message) {
      EXPECT_TRUE(logs_.contains(c.message)) << c.message;
    }
  }
  struct BoostCase {
    json doc;
    const char* description;
    const char* message;
  };
  // The first record's description replaces "gears", while a record of another ability and a
  // missing record both leave the built-in boost in place.
  const BoostCase boosts[] = {
      {json{{"boost", {{"Id", "boost"}, {"AbilityType", "Boost"}, {"Description", "extra gears"}}}}, "extra gears", ""},
      {json{{"boost", ability("speed", "Speed")}}, "gears", "\"boost\" holds the ability 'speed'"},
      {json{{"abilities", json::array()}}, "gears", "no \"boost\" record"},
  };
  for (const BoostCase& c : boosts) {
    logs_.clear();
    Abilities::AbilitySettings abilities;
    LoadSettingsAsset(abilities, SettingsAsset::Ability, c.doc, "ability_settings.json");
    EXPECT_EQ(abilities._boostAbility.Id, "boost");
    EXPECT_EQ(abilities._boostAbility.AbilityType, Abilities::AbilityType::Boost);
    EXPECT_EQ(abilities._boostAbility.Description, c.description) << c.doc.dump();
    if (*c.message) {
      EXPECT_TRUE(logs_.contains(c.message)) << c.message;
    }
  }
}

TEST_F(SettingsAssetsTest, TextPatternsMustFormatAndUnknownKeysAreKept) {
  GameSettings game;
  // The pattern with {1} is refused and the default with {0} comes back. For dropZoneReward9 just
  // the faulty minimum is reported; its value 900 still loads, although the key is unknown.
  json doc = {{"properties",
               {{{"id", "levelTextPattern"}, {"type", "String"}, {"value", "LVL {1}"}, {"remote", true}},
                {{"id", "dropZoneReward9"}, {"type", "Long"}, {"value", 900}, {"remote", false}, {"min", "none"}}}},
              {"fields", {{"_skinUnlockerCheckDelay", -1}}}};
  LoadSettingsAsset(game, SettingsAsset::Game, doc, "game_settings.json");
  game.PushLocalDefaults();
  EXPECT_EQ(game.LocalLookup.at("levelTextPattern").StringValue, "LVL {0}");
  EXPECT_TRUE(logs_.contains("game_settings.json: key 'levelTextPattern' is not a valid text pattern"));
  EXPECT_EQ(game.GetLong("dropZoneReward9"), 900);
  EXPECT_TRUE(logs_.contains("game_settings.json: key 'dropZoneReward9': \"min\" must be a number"));
  EXPECT_FLOAT_EQ(game._skinUnlockerCheckDelay, 1.0f);
  EXPECT_TRUE(logs_.contains("game_settings.json: key '_skinUnlockerCheckDelay' is out of its range"));
}

TEST_F(SettingsAssetsTest, AnUnreadableFileLeavesEveryKeyAtItsBuiltInDefault) {
  SettingsAssets a = LoadSettingsAssets(dataDir() / "nowhere");
  EXPECT_TRUE(logs_.contains("game_settings.json: cannot read the asset"));
  // The defaults sit in the entry list after loading; the getter finds them once the lookup is
  // built.
  a.pickups->PushLocalDefaults();
  EXPECT_FLOAT_EQ(a.pickups->GetFloat("pickupSpawnDelay"), 0.4f);
  EXPECT_EQ(a.firebase.FetchEachXMinutes, 15);
}

}  // namespace
}  // namespace RuntimeSettings
