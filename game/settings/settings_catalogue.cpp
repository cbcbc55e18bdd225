/*
 * Holds the built-in table of settings keys and answers lookups in it. The asset loader uses
 * FindSettingSpec to check an authored entry and walks SettingsCatalogue to find keys an asset
 * left out; in both cases DefaultEntry turns a table row into a property entry. The table is
 * constant and lives as long as the program, so the returned spans and pointers stay valid.
 */
#include "game/settings/settings_catalogue.h"

#include "game/settings/settings_const.h"

namespace RuntimeSettings {
namespace {

using A = SettingsAsset;
using T = SettingType;
using C = SettingsConst;

// The three helpers fill SettingSpec by position, so reordering its members means changing all of
// them. Each sets the last member, `remote`, to true.
constexpr SettingSpec Num(std::string_view key, T type, A asset, double def) {
  return {key, type, asset, def, false, {}, false, true};
}
// The numeric default is unused for a Bool and is set to 0.
constexpr SettingSpec Flag(std::string_view key, A asset, bool def) {
  return {key, T::Bool, asset, 0, def, {}, false, true};
}
// `pattern` makes the loader test an authored value by formatting it with one argument. It should
// be true only for text with a {0} placeholder, such as "x{0}".
constexpr SettingSpec Text(std::string_view key, A asset, std::string_view def, bool pattern) {
  return {key, T::String, asset, 0, false, def, pattern, true};
}

// Each key must be unique within its asset, because lookup returns the first match. There are no
// rows for the UI and Skin assets, so the loader adds no default properties to them. Keys written
// as plain literals have no constant in SettingsConst, and their spelling must match the asset
// file exactly. A default is not checked against bounds when it is used.
constexpr SettingSpec kCatalogue[] = {
    // GameSettings: diagnostics.
    Num(C::TestParamInt, T::Int, A::Game, 0),
    Num(C::TestParamLong, T::Long, A::Game, 0),
    Flag(C::TestParamBool, A::Game, false),
    Num(C::TestParamFloat, T::Float, A::Game, 0),
    Text(C::TestParamString, A::Game, "test", false),
    // GameSettings: run, rewards, progression.
    Num(C::PickupFollowSpeed, T::Float, A::Game, 60),
    Num(C::DailyTimer, T::Long, A::Game, 86'400'000),
    Flag(C::MiniGameEnabled, A::Game, true),
    Num(C::LevelProgressionInitialValue, T::Long, A::Game, 300),
    Num(C::LevelProgressionConstant, T::Long, A::Game, 100),
    Num(C::DistanceToIncomeCurvePointALvl, T::Float, A::Game, 0),
    Num(C::DistanceToIncomeCurvePointACoeff, T::Float, A::Game, 0.8),
    Num(C::DistanceToIncomeCurvePointBLvl, T::Float, A::Game, 100),
    Num(C::DistanceToIncomeCurvePointBCoeff, T::Float, A::Game, 2),
    Num(C::OfflineEarningInitial, T::Float, A::Game, 2),
    Num(C::OfflineEarningMultiplier, T::Float, A::Game, 0.25),
    Num(C::OfflineRewardMinimumMinutesForReward, T::Int, A::Game, 10),
    Num(C::OfflineRewardMaxMinutes, T::Int, A::Game, 480),
    Text(C::RewardMultiplierPattern, A::Game, "x{0}", true),
    Text(C::RewardPattern, A::Game, "{0}", true),
    Text(C::SoftCurrencyPattern, A::Game, "{0}", true),
    Text(C::ScoreToUnlockLevelPattern, A::Game, "{0}m", true),
    Text(C::LevelTextPattern, A::Game, "LVL {0}", true),
    // GameSettings: the daily drop board's prize zones.
    Num("dropZoneReward1", T::Long, A::Game, 100),
    Num("dropZoneReward2", T::Long, A::Game, 250),
    Num("dropZoneReward3", T::Long, A::Game, 500),
    Num("dropZoneReward4", T::Long, A::Game, 250),
    Num("dropZoneReward5", T::Long, A::Game, 100),
    // AbilitySettings.
    Num(C::BoostCount, T::Int, A::Ability, 3),
    Num("speedStartPrice", T::Long, A::Ability, 100),
    Num("speedPriceMultiplier", T::Float, A::Ability, 1.5),
    Num("speedUpgradePercent", T::Float, A::Ability, 5),
    Num("accelerationStartPrice", T::Long, A::Ability, 100),
    Num("accelerationPriceMultiplier", T::Float, A::Ability, 1.5),
    Num("accelerationUpgradePercent", T::Float, A::Ability, 5),
    Num("offlineEarningStartPrice", T::Long, A::Ability, 150),
    Num("offlineEarningPriceMultiplier", T::Float, A::Ability, 1.6),
    Num("offlineEarningUpgradePercent", T::Float, A::Ability, 25),
    // MonetizationSettings.
    Flag(C::CrossPromoBannerEnabled, A::Monetization, false),
    Text(C::CrossPromoJSON, A::Monetization, R"({"SwitchBannerEachX":10,"CrossPromoList":[]})", false),
    Num(C::FreeAbilityAfterThrow, T::Int, A::Monetization, 3),
    Num(C::FreeAbilityThrowsDuration, T::Int, A::Monetization, 2),
    Num(C::RewardMultiplierForAds, T::Float, A::Monetization, 2),
    Num(C::RewardDoubleMultiplierForAds, T::Float, A::Monetization, 2),
    Num(C::ExtraRewardPerVideoWatched, T::Int, A::Monetization, 3),
    Num(C::VipSubscriptionSoftCurrencyReward, T::Long, A::Monetization, 1000),
    Num(C::RateUsEachX, T::Long, A::Monetization, 3),
    // PickupSettings.
    Num(C::PickupPerOrangeZone, T::Int, A::Pickup, 1),
    Num(C::PickupPerRedZone, T::Int, A::Pickup, 2),
    Num(C::PickupSoftCurrencyChance, T::Float, A::Pickup, 0.5),
    Num(C::PickupHardCurrencyChance, T::Float, A::Pickup, 0.1),
    Num(C::PickupSpawnDelay, T::Float, A::Pickup, 0.4),
    Num(C::PickupSpawnDistance, T::Float, A::Pickup, 25),
    Num(C::PickupDistanceFromWater, T::Float, A::Pickup, 2),
    Num(C::PickupSoftCurrencyValue, T::Long, A::Pickup, 10),
    Num(C::PickupHardCurrencyValue, T::Long, A::Pickup, 1),
    Num(C::PickupSoftCurrencyMultiplier, T::Float, A::Pickup, 1.1),
};

}  // namespace

// Returns a view of the static table without copying.
std::span<const SettingSpec> SettingsCatalogue() { return kCatalogue; }

// Both the asset and the key must match: looking for "boostCount" under Game gives null, although
// the key exists under Ability. Null means the key is unknown to the catalogue, not that the asset
// file lacks it.
const SettingSpec* FindSettingSpec(SettingsAsset asset, std::string_view key) {
  for (const SettingSpec& s : kCatalogue)
    if (s.asset == asset && s.key == key) return &s;
  return nullptr;
}

// Fills only the value member that fits the type. Min and Max are not touched, so a caller that
// wants authored bounds on the entry must copy them in afterwards, as the loader does.
LocalSettingsData DefaultEntry(const SettingSpec& spec) {
  LocalSettingsData d;
  d.Id = std::string(spec.key);
  // The flag comes from the table, not from the asset's "remote" entry.
  d.UseRemoteSettings = spec.remote;
  d.SettingType = spec.type;
  switch (spec.type) {
    case SettingType::Float:
      d.FloatValue = float(spec.number);
      break;
    case SettingType::Int:
      d.IntValue = int32_t(spec.number);
      break;
    case SettingType::Long:
      // Numeric defaults are stored as double, which is exact for whole numbers of this size:
      // 86'400'000 converts to the same int64_t. A fraction would be cut off.
      d.LongValue = int64_t(spec.number);
      break;
    case SettingType::Bool:
      d.BoolValue = spec.flag;
      break;
    case SettingType::String:
      d.StringValue = std::string(spec.text);
      break;
    case SettingType::Undefined:
      break;
  }
  return d;
}

// The loader compares this name with the "type" text of an asset document, so the strings are part
// of the file format.
std::string_view SettingsAssetTypeName(SettingsAsset asset) {
  switch (asset) {
    case SettingsAsset::Game:
      return "GameSettings";
    case SettingsAsset::UI:
      return "UISettings";
    case SettingsAsset::Monetization:
      return "MonetizationSettings";
    case SettingsAsset::Ability:
      return "AbilitySettings";
    case SettingsAsset::Pickup:
      return "PickupSettings";
    case SettingsAsset::Skin:
      return "SkinSettings";
  }
  // Reached only with a value that is none of the enumerators above.
  return "";
}

}  // namespace RuntimeSettings
