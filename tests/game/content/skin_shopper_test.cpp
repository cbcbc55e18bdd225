/*
 * Takes a SkinShopper through successive menu visits, each opened by newVisit(), and reads the
 * results back from the player profile and the reported lines.
 */
#include <gtest/gtest.h>

#include "game/content/skin_shopper.h"
#include "tests/game/skins/skins_fixture.h"

namespace zarnok {
namespace {

using PlayerControl::PlayerProfile;

class SkinShopperTest : public Skins::testing::SkinsFixture {};

TEST_F(SkinShopperTest, OnEachMenuVisitItBuysTheGemSkinsItCanAffordAndSometimesSwitchesRider) {
  std::vector<std::string> lines;
  SkinShopper shopper(7, [&](const std::string& l) { lines.push_back(l); });
  PlayerProfile::SelectCharacter("boy", false);
  PlayerProfile::AddHardCurrency(49);
  shopper.update();
  EXPECT_FALSE(PlayerProfile::HasUnlockedSkin("gem50")) << "49 gems do not cover 50";
  // 49 + 11 = 60 gems now cover the price, but the first update() has used up this visit, so the
  // purchase waits for newVisit().
  PlayerProfile::AddHardCurrency(11);
  shopper.update();
  EXPECT_FALSE(PlayerProfile::HasUnlockedSkin("gem50")) << "once per visit";
  shopper.newVisit();
  // Emptied so that front() below is this visit's first line; the purchase then leaves 60 - 50 =
  // 10 gems.
  lines.clear();
  shopper.update();
  EXPECT_TRUE(PlayerProfile::HasUnlockedSkin("gem50"));
  EXPECT_EQ(PlayerProfile::HardCurrency(), 10);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "bought skin gem50 for 50 gems");
  int switches = 0;
  // Only the rider before and after each visit is compared, so any count from 1 to 29 passes.
  for (int visit = 0; visit < 30; visit++) {
    const std::string before = PlayerProfile::CurrentCharacter();
    shopper.newVisit();
    shopper.update();
    switches += PlayerProfile::CurrentCharacter() != before;
  }
  EXPECT_GT(switches, 0);
  EXPECT_LT(switches, 30) << "now and then, not every visit";
}

}  // namespace
}  // namespace zarnok
