#include "game/content/upgrade_shopper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_press.h"
#include "game/ads/admob_manager.h"
#include "game/content/game_app.h"
#include "game/pickups/free_ability_generator.h"
#include "game/profile/player_profile.h"
#include "game/settings/ability_settings.h"
#include "game/settings/settings.h"

namespace {

using zarnok::UpgradeOffer;

struct ShoppingCase {
  const char* what;
  std::vector<UpgradeOffer> offers;
  int64_t money;
  std::optional<std::size_t> pick;
};

TEST(UpgradeShopper, BuysTheCheapestAffordableUpgradeAndNeverTheBoost) {
  const std::vector<ShoppingCase> cases = {
      {"nothing to buy", {}, 1000, std::nullopt},
      {"the cheapest, not the first",
       {{"speed", 2, 225}, {"acceleration", 0, 100}, {"offlineEarning", 1, 150}},
       1000,
       1},
      {"exactly the price is enough", {{"speed", 0, 100}}, 100, 0},
      {"one short is not", {{"speed", 0, 100}}, 99, std::nullopt},
      {"the cheapest beyond the money buys nothing", {{"speed", 3, 337}, {"acceleration", 3, 337}}, 300, std::nullopt},
      {"a tie goes to the first listed", {{"speed", 1, 150}, {"acceleration", 1, 150}}, 150, 0},
      {"the boost is free yet never bought", {{"boost", 0, 0}, {"speed", 0, 100}}, 100, 1},
      {"only the boost", {{"boost", 0, 0}}, 1000, std::nullopt},
      {"a broken negative price is skipped", {{"speed", 0, -5}, {"acceleration", 0, 100}}, 100, 1},
      {"no money", {{"speed", 0, 100}}, 0, std::nullopt},
  };
  for (const ShoppingCase& c : cases) EXPECT_EQ(zarnok::cheapestAffordable(c.offers, c.money), c.pick) << c.what;
}

// The calculator's strategies buy only start speed and acceleration, in their own order.
TEST(UpgradeShopper, TheCalculatorsStrategiesPickStartSpeedAndAccelerationInTheirOrder) {
  using zarnok::ShopStrategy;
  struct Case {
    const char* what;
    ShopStrategy strategy;
    std::vector<UpgradeOffer> offers;
    int64_t money;
    std::optional<std::size_t> pick;
  };
  const std::vector<UpgradeOffer> even = {{"speed", 1, 150}, {"acceleration", 1, 150}, {"offlineEarning", 0, 50}};
  const std::vector<UpgradeOffer> speedAhead = {{"speed", 2, 225}, {"acceleration", 1, 150}, {"offlineEarning", 0, 50}};
  const std::vector<Case> cases = {
      {"one by one: even levels buy start speed", ShopStrategy::OneByOne, even, 1000, 0},
      {"one by one: acceleration catches up first", ShopStrategy::OneByOne, speedAhead, 1000, 1},
      {"one by one: waits for acceleration rather than buy speed",
       ShopStrategy::OneByOne,
       {{"speed", 2, 100}, {"acceleration", 1, 500}},
       200,
       std::nullopt},
      {"start speed first", ShopStrategy::StartSpeedImportant, speedAhead, 1000, 0},
      {"start speed first, then acceleration when speed is too dear", ShopStrategy::StartSpeedImportant, speedAhead,
       200, 1},
      {"acceleration first", ShopStrategy::AccelImportant, speedAhead, 1000, 1},
      {"acceleration first, then start speed",
       ShopStrategy::AccelImportant,
       {{"speed", 0, 100}, {"acceleration", 3, 400}},
       150,
       0},
      {"never the offline earnings", ShopStrategy::AccelImportant, {{"offlineEarning", 0, 50}}, 1000, std::nullopt},
      {"the casual player buys the cheapest", ShopStrategy::Cheapest, speedAhead, 1000, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(zarnok::pickOffer(c.offers, c.money, c.strategy), c.pick) << c.what;
  EXPECT_EQ(zarnok::shopStrategyNamed("ONE_BY_ONE"), ShopStrategy::OneByOne);
  EXPECT_EQ(zarnok::shopStrategyNamed("one_by_one"), std::nullopt);
}

// When the coin buy button is gone from the menu (as when the info view offers a video instead), or pressing
// it buys nothing, the bot gives up shopping once per visit of the menu and plays on: it never waits for a
// purchase that does not come.
TEST(UpgradeShopper, AShopThatSellsNothingEndsTheShoppingOfThatVisitAndTheRunsGoOn) {
  struct Case {
    const char* what;
    void (*spoil)(zk::ui::RectTransform* buy);
    const char* logged;
  } cases[] = {
      {"the button is gone", [](zk::ui::RectTransform* buy) { buy->gameObject()->setActive(false); },
       "no soft-currency buy button"},
      {"the button takes the press and does nothing",
       [](zk::ui::RectTransform* buy) { buy->gameObject()->getComponent<zk::ui::Button>()->setInteractable(false); },
       "pressing buy left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto dir = std::filesystem::temp_directory_path() / ("zk-shop-spoilt-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    zk::log::LogCapture logs;
    zarnok::AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.runs = 2;
    o.frames = 60 * 200;
    o.seed = 7;
    o.skipTutorial = true;  // its lesson needs the buy button these cases spoil
    o.dataDir = dir;
    int32_t speed = -1;
    {
      zarnok::GameApp app(o);
      app.runHeadless([&] {
        auto& ui = app.world().system<zk::ui::CanvasSystem>();
        if (zk::ui::RectTransform* buy = zk::ui::findUiByName(ui, "BuySoft")) c.spoil(buy);
        return true;
      });
      EXPECT_EQ(app.runsFinished(), 2) << "the bot kept waiting on the menu";
      speed = PlayerControl::PlayerProfile::GetUpgradeLevel("speed");
    }
    EXPECT_EQ(speed, 0);
    // Before the first run and after it; the app quits after the second.
    EXPECT_EQ(logs.count(std::string("stops shopping until the next visit of the menu: ") + c.logged), 2u);
    std::filesystem::remove_all(dir);
  }
}

// An ability the free offer shows a video for has no coin button to press: the bot buys the next cheapest.
TEST(UpgradeShopper, AnAbilityOfferedForAVideoIsPassedOverForTheNextCheapest) {
  const auto dir = std::filesystem::temp_directory_path() / ("zk-shop-offer-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  zk::log::LogCapture logs;
  zarnok::AppOptions o;
  o.headless = true;
  o.autoplay = true;
  o.runs = 1;
  o.frames = 60 * 200;
  o.seed = 7;
  o.skipTutorial = true;  // its lesson would buy the upgrade this case offers for a video
  o.dataDir = dir;
  int32_t speed = -1, others = -1;
  {
    zarnok::GameApp app(o);
    app.runHeadless([&] {
      // Speed, the cheapest with the acceleration, stays on offer with a video ready.
      if (Abilities::AbilitySettings* a = RuntimeSettings::Settings::AbilitySettings)
        for (const Abilities::AbilityData& d : a->_abilityList)
          if (d.Id == "speed") Abilities::FreeAbilityGenerator::GeneratedReward = d;
      if (!AdmobManager::IsVideoAvailable()) AdmobManager::SetVideoAvailable(true);
      return true;
    });
    speed = PlayerControl::PlayerProfile::GetUpgradeLevel("speed");
    others = PlayerControl::PlayerProfile::GetUpgradeLevel("acceleration") +
             PlayerControl::PlayerProfile::GetUpgradeLevel("offlineEarning");
  }
  Abilities::FreeAbilityGenerator::GeneratedReward.reset();
  EXPECT_EQ(speed, 0);
  EXPECT_GT(others, 0);
  EXPECT_EQ(logs.count("stops shopping until the next visit of the menu"), 0u);
  std::filesystem::remove_all(dir);
}

}  // namespace
