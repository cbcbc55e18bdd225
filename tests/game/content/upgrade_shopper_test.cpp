#include "game/content/upgrade_shopper.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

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

}  // namespace
