/*
 * Gathers the analytics event names and parameter keys as compile-time views over string literals,
 * so callers share one spelling and can use them even during static initialisation.
 */
#pragma once
// The game's own analytics event names and parameter keys.
#include <string_view>

namespace KovixSDK {

struct KovixConst {
  static constexpr std::string_view PreloaderComplete = "preloaderComplete";
  static constexpr std::string_view SkinUnlock = "skinUnlock";
  static constexpr std::string_view SkinUse = "skinUse";
  // The text differs from the member name: the value is "freePowerUpUse", so a search for
  // "freeGift" in recorded events finds nothing from this constant.
  static constexpr std::string_view FreeGift = "freePowerUpUse";
  static constexpr std::string_view FreeAbilityUpgrade = "freeAbilityUpgrade";
  static constexpr std::string_view MiniGameStart = "miniGameStart";
  static constexpr std::string_view MiniGameTimerSkip = "miniGameTimerSkip";
  static constexpr std::string_view X2RewardUse = "x2RewardUse";
  static constexpr std::string_view X4RewardUse = "x4RewardUse";
  static constexpr std::string_view RateUs = "rateUs";
  static constexpr std::string_view SkinName = "skinName";
  static constexpr std::string_view LevelNumber = "levelNumber";
  static constexpr std::string_view FemaleSkin = "femaleSkin";
  static constexpr std::string_view MaleSkin = "maleSkin";
  // Here too the value departs from the member name: it is "crossPromoClick".
  static constexpr std::string_view CrossPromoBanner = "crossPromoClick";
  static constexpr std::string_view DisplayName = "displayName";
  static constexpr std::string_view Link = "link";
  static constexpr std::string_view TutorialLevelStart = "tutorialLevelStart";
  static constexpr std::string_view TutorialLevelComplete = "tutorialLevelComplete";
  static constexpr std::string_view TutorialUpgradeStart = "tutorialUpgradeStart";
  static constexpr std::string_view TutorialUpgradeComplete = "tutorialUpgradeComplete";
  // The one value written with an underscore; the others are a single word or camel case, so don't
  // derive it from the member name.
  static constexpr std::string_view AdClicked = "ad_clicked";
};

}  // namespace KovixSDK
