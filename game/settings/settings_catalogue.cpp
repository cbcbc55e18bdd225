#include "game/settings/settings_catalogue.h"

#include <limits>

#include "game/settings/settings_const.h"

namespace RuntimeSettings {
namespace {

using A = SettingsAsset;
using T = SettingType;
using C = SettingsConst;

constexpr double kIntMax = std::numeric_limits<int32_t>::max();
constexpr double kIntMin = std::numeric_limits<int32_t>::min();
constexpr double kLongMax = 9.0e18;
constexpr double kFloatMax = 1.0e30;

constexpr SettingSpec Num(std::string_view key, T type, A asset, double min, double max, double def) {
  return {key, type, asset, min, max, def, false, {}, false, true};
}
constexpr SettingSpec Flag(std::string_view key, A asset, bool def) {
  return {key, T::Bool, asset, 0, 0, 0, def, {}, false, true};
}
constexpr SettingSpec Text(std::string_view key, A asset, std::string_view def, bool pattern) {
  return {key, T::String, asset, 0, 0, 0, false, def, pattern, true};
}

constexpr SettingSpec kCatalogue[] = {
    // GameSettings: diagnostics.
    Num(C::TestParamInt, T::Int, A::Game, kIntMin, kIntMax, 0),
    Num(C::TestParamLong, T::Long, A::Game, -kLongMax, kLongMax, 0),
    Flag(C::TestParamBool, A::Game, false),
    Num(C::TestParamFloat, T::Float, A::Game, -kFloatMax, kFloatMax, 0),
    Text(C::TestParamString, A::Game, "test", false),
    // GameSettings: run, rewards, progression.
    Num(C::PickupFollowSpeed, T::Float, A::Game, 1, 500, 60),
    Num(C::DailyTimer, T::Long, A::Game, 60'000, 7 * 86'400'000.0, 86'400'000),
    Flag(C::MiniGameEnabled, A::Game, true),
    Num(C::LevelProgressionInitialValue, T::Long, A::Game, 1, 1e9, 300),
    Num(C::LevelProgressionConstant, T::Long, A::Game, 0, 1e7, 100),
    Num(C::DistanceToIncomeCurvePointALvl, T::Float, A::Game, 0, 1000, 0),
    Num(C::DistanceToIncomeCurvePointACoeff, T::Float, A::Game, 0, 1000, 0.8),
    Num(C::DistanceToIncomeCurvePointBLvl, T::Float, A::Game, 0, 1000, 100),
    Num(C::DistanceToIncomeCurvePointBCoeff, T::Float, A::Game, 0, 1000, 2),
    Num(C::OfflineEarningInitial, T::Float, A::Game, 0, 1e6, 2),
    Num(C::OfflineEarningMultiplier, T::Float, A::Game, 0, 100, 0.25),
    Num(C::OfflineRewardMinimumMinutesForReward, T::Int, A::Game, 0, 10'080, 10),
    Num(C::OfflineRewardMaxMinutes, T::Int, A::Game, 1, 43'200, 480),
    Text(C::RewardMultiplierPattern, A::Game, "x{0}", true),
    Text(C::RewardPattern, A::Game, "{0}", true),
    Text(C::SoftCurrencyPattern, A::Game, "{0}", true),
    Text(C::ScoreToUnlockLevelPattern, A::Game, "{0}m", true),
    Text(C::LevelTextPattern, A::Game, "LVL {0}", true),
    // GameSettings: the daily drop board's prize zones.
    Num("dropZoneReward1", T::Long, A::Game, 0, 1e9, 100),
    Num("dropZoneReward2", T::Long, A::Game, 0, 1e9, 250),
    Num("dropZoneReward3", T::Long, A::Game, 0, 1e9, 500),
    Num("dropZoneReward4", T::Long, A::Game, 0, 1e9, 250),
    Num("dropZoneReward5", T::Long, A::Game, 0, 1e9, 100),
    // AbilitySettings.
    Num(C::BoostCount, T::Int, A::Ability, 1, 20, 3),
    Num("speedStartPrice", T::Long, A::Ability, 1, 1e12, 100),
    Num("speedPriceMultiplier", T::Float, A::Ability, 1, 10, 1.5),
    Num("speedUpgradePercent", T::Float, A::Ability, 0, 1000, 5),
    Num("accelerationStartPrice", T::Long, A::Ability, 1, 1e12, 100),
    Num("accelerationPriceMultiplier", T::Float, A::Ability, 1, 10, 1.5),
    Num("accelerationUpgradePercent", T::Float, A::Ability, 0, 1000, 5),
    Num("offlineEarningStartPrice", T::Long, A::Ability, 1, 1e12, 150),
    Num("offlineEarningPriceMultiplier", T::Float, A::Ability, 1, 10, 1.6),
    Num("offlineEarningUpgradePercent", T::Float, A::Ability, 0, 1000, 25),
    // MonetizationSettings.
    Flag(C::CrossPromoBannerEnabled, A::Monetization, false),
    Text(C::CrossPromoJSON, A::Monetization, R"({"SwitchBannerEachX":10,"CrossPromoList":[]})", false),
    Num(C::FreeAbilityAfterThrow, T::Int, A::Monetization, 1, 1000, 3),
    Num(C::FreeAbilityThrowsDuration, T::Int, A::Monetization, 1, 1000, 2),
    Num(C::RewardMultiplierForAds, T::Float, A::Monetization, 1, 100, 2),
    Num(C::RewardDoubleMultiplierForAds, T::Float, A::Monetization, 0, 100, 2),
    Num(C::ExtraRewardPerVideoWatched, T::Int, A::Monetization, 0, 1000, 3),
    Num(C::VipSubscriptionSoftCurrencyReward, T::Long, A::Monetization, 0, 1e12, 1000),
    Num(C::RateUsEachX, T::Long, A::Monetization, 1, 1000, 3),
    // PickupSettings.
    Num(C::PickupPerOrangeZone, T::Int, A::Pickup, 0, 100, 1),
    Num(C::PickupPerRedZone, T::Int, A::Pickup, 0, 100, 2),
    Num(C::PickupSoftCurrencyChance, T::Float, A::Pickup, 0, 1, 0.5),
    Num(C::PickupHardCurrencyChance, T::Float, A::Pickup, 0, 1, 0.1),
    Num(C::PickupSpawnDelay, T::Float, A::Pickup, 0.05, 60, 0.4),
    Num(C::PickupSpawnDistance, T::Float, A::Pickup, 0.1, 1000, 25),
    Num(C::PickupDistanceFromWater, T::Float, A::Pickup, 0, 100, 2),
    Num(C::PickupSoftCurrencyValue, T::Long, A::Pickup, 0, 1e9, 10),
    Num(C::PickupHardCurrencyValue, T::Long, A::Pickup, 0, 1e6, 1),
    Num(C::PickupSoftCurrencyMultiplier, T::Float, A::Pickup, 0, 10, 1.1),
};

}  // namespace

std::span<const SettingSpec> SettingsCatalogue() { return kCatalogue; }

const SettingSpec* FindSettingSpec(SettingsAsset asset, std::string_view key) {
  for (const SettingSpec& s : kCatalogue)
    if (s.asset == asset && s.key == key) return &s;
  return nullptr;
}

LocalSettingsData DefaultEntry(const SettingSpec& spec) {
  LocalSettingsData d;
  d.Id = std::string(spec.key);
  d.UseRemoteSettings = spec.remote;
  d.SettingType = spec.type;
  if (spec.type == SettingType::Float || spec.type == SettingType::Int || spec.type == SettingType::Long) {
    d.SaneMin = spec.min;
    d.SaneMax = spec.max;
  }
  switch (spec.type) {
    case SettingType::Float:
      d.FloatValue = float(spec.number);
      break;
    case SettingType::Int:
      d.IntValue = int32_t(spec.number);
      break;
    case SettingType::Long:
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
  return "";
}

}  // namespace RuntimeSettings
