/*
 * Gives the string keys of settings, and the ids of abilities, one spelling in code. The settings
 * catalogue pairs most of these keys with a type, an asset and a default, and the loader matches
 * them with the "id" entries of the asset files. The constant's name is free to change, but its
 * text is not: a changed string no longer matches the authored key, which is then loaded as
 * unknown while the default is used.
 */
#pragma once
// The catalogue of settings keys: each is read with the type and from the asset noted beside it.
#include <string_view>

namespace RuntimeSettings {

// The views point at string literals, so they stay valid for the whole program and can be used in
// the constexpr catalogue.
struct SettingsConst {
  // GameSettings
  static constexpr std::string_view TestParamInt = "testParameterInt";        // Int
  static constexpr std::string_view TestParamLong = "testParameterLong";      // Long
  static constexpr std::string_view TestParamBool = "testParameterBool";      // Bool
  static constexpr std::string_view TestParamFloat = "testParameterFloat";    // Float
  static constexpr std::string_view TestParamString = "testParameterString";  // String
  static constexpr std::string_view PickupFollowSpeed = "pickupFollowSpeed";  // Float, units per second
  // The default of 86'400'000 is 24 × 60 × 60 × 1000 ms, one day.
  static constexpr std::string_view DailyTimer = "dailyTimer";                // Long, ms
  static constexpr std::string_view MiniGameEnabled = "miniGameEnabled";      // Bool
  static constexpr std::string_view LevelProgressionInitialValue = "levelProgressionInitialValue";            // Long
  static constexpr std::string_view LevelProgressionConstant = "levelProgressionConstant";                    // Long
  // The four curve keys describe two points, A and B. By default A pairs 0 with 0.8, and B pairs
  // 100 with 2.
  static constexpr std::string_view DistanceToIncomeCurvePointALvl = "distanceToIncomeCurvePointALvl";        // Float
  static constexpr std::string_view DistanceToIncomeCurvePointACoeff = "distanceToIncomeCurvePointACoeff";    // Float
  static constexpr std::string_view DistanceToIncomeCurvePointBLvl = "distanceToIncomeCurvePointBLvl";        // Float
  static constexpr std::string_view DistanceToIncomeCurvePointBCoeff = "distanceToIncomeCurvePointBCoeff";    // Float
  static constexpr std::string_view OfflineEarningInitial = "offlineEarningInitial";                          // Float
  static constexpr std::string_view OfflineEarningMultiplier = "offlineEarningMultiplier";                    // Float
  // The text is not simply the constant's name in lower camel case: it lacks the first "Reward".
  // Several keys below differ in the same way, so copy the text, not the name, into an asset.
  static constexpr std::string_view OfflineRewardMinimumMinutesForReward = "offlineMinimumMinutesForReward";  // Int
  static constexpr std::string_view OfflineRewardMaxMinutes = "offlineRewardMaxMinutes";                      // Int
  // Must format with one argument; the default "x{0}" turns 3 into "x3".
  static constexpr std::string_view RewardMultiplierPattern = "offlineMultiplierPattern";                     // String
  static constexpr std::string_view RewardPattern = "offlineRewardPattern";                                   // String

  // AbilitySettings
  static constexpr std::string_view BoostCount = "boostCount";  // Int

  // MonetizationSettings
  static constexpr std::string_view CrossPromoBannerEnabled = "crossPromoBannerEnabled";                      // Bool
  // JSON carried as a plain String. The catalogue does not mark it as a pattern, since its braces
  // are not placeholders, and the loader checks only that it is a string.
  static constexpr std::string_view CrossPromoJSON = "crossPromoJSON";                                        // String
  static constexpr std::string_view FreeAbilityAfterThrow = "freeAbilityAfterThrow";                          // Int
  // The text says "Throw" where the constant says "Throws".
  static constexpr std::string_view FreeAbilityThrowsDuration = "freeAbilityThrowDuration";                   // Int
  static constexpr std::string_view RewardMultiplierForAds = "multiplierPerAds";                              // Float
  static constexpr std::string_view RewardDoubleMultiplierForAds = "doubleMultiplierPerAds";                  // Float
  static constexpr std::string_view ExtraRewardPerVideoWatched = "extraRewardPerVideoWatched";                // Int
  static constexpr std::string_view VipSubscriptionSoftCurrencyReward = "vipSubscriptionSoftCurrencyReward";  // Long
  // Declared Long, so an entry with type "Int" is refused even if its number would fit.
  static constexpr std::string_view RateUsEachX = "showRateUsEachX";                                          // Long

  // PickupSettings
  static constexpr std::string_view PickupPerOrangeZone = "pickupPerOrangeZone";                    // Int
  static constexpr std::string_view PickupPerRedZone = "pickupPerRedZone";                          // Int
  // The loader has no 0 to 1 limit of its own for the two chances; only "min" and "max" in the
  // asset bound them.
  static constexpr std::string_view PickupSoftCurrencyChance = "pickupSoftCurrencyChance";          // Float
  static constexpr std::string_view PickupHardCurrencyChance = "pickupHardCurrencyChance";          // Float
  static constexpr std::string_view PickupSpawnDelay = "pickupSpawnDelay";                          // Float, s
  static constexpr std::string_view PickupSpawnDistance = "pickupSpawnDistance";                    // Float
  static constexpr std::string_view PickupDistanceFromWater = "pickupDistanceFromWater";            // Float
  static constexpr std::string_view PickupSoftCurrencyValue = "pickupSoftCurrencyValue";            // Long
  static constexpr std::string_view PickupHardCurrencyValue = "pickupHardCurrencyValue";            // Long
  static constexpr std::string_view PickupSoftCurrencyMultiplier = "pickupSoftCurrencyMultiplier";  // Float

  // Upgrade ids of the player's abilities (not settings keys).
  static constexpr std::string_view BoostAbilityId = "boost";
  // Catalogue keys such as "speedStartPrice" begin with the same word but are separate literals,
  // so changing an id here does not rename them.
  static constexpr std::string_view SpeedAbilityId = "speed";
  static constexpr std::string_view AccelerationAbilityId = "acceleration";
  // The loader uses the same text, as its own literal, for the default ability that scales
  // soft-currency pickups.
  static constexpr std::string_view OfflineEarningAbilityId = "offlineEarning";

  // Text patterns with one placeholder {0}, read as String from GameSettings.
  static constexpr std::string_view SoftCurrencyPattern = "softCurrencyPattern";
  // The default "{0}m" turns 250 into "250m".
  static constexpr std::string_view ScoreToUnlockLevelPattern = "scoreToUnlockLevelPattern";
  static constexpr std::string_view LevelTextPattern = "levelTextPattern";
};

}  // namespace RuntimeSettings
