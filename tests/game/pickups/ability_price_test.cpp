#include "game/pickups/ability_price.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/game/profile/profile_fixture.h"
#include "tests/support/shipped_settings.h"

namespace Abilities {
namespace {

TEST(AbilityPriceTest, StartPriceTimesMultiplierToTheLevelInFloatTruncated) {
  struct Case {
    int64_t start;
    float multiplier;
    int32_t level;
    int64_t price;
  };
  const Case cases[] = {
      {100, 1.5f, 0, 100},
      {100, 1.5f, 1, 150},
      {100, 1.5f, 2, 225},
      {100, 1.5f, 3, 337},
      {100, 1.5f, 4, 506},
      // Float, not double: 100 x 1.15f is exactly 115 in float but 114.99999... in double; 100 x 1.1^27 is
      // 1310.9994 in exact decimals but 1311.0001 in float.
      {100, 1.15f, 1, 115},
      {100, 1.1f, 27, 1311},
      // 16777217 is not a float: the start price is converted before the power.
      {16'777'217, 1.0f, 3, 16'777'216},
      // Beyond int64 the price saturates instead of converting out of range.
      {1'000'000'000, 1000.0f, 10, std::numeric_limits<int64_t>::max()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AbilityPrice(c.start, c.multiplier, c.level), c.price)
        << c.start << " x " << c.multiplier << "^" << c.level;
}

class AbilityPriceProfileTest : public PlayerControl::testing::ProfileFixture {};

TEST_F(AbilityPriceProfileTest, ReadsTheAbilityKeysAndItsOwnLevel) {
  zk::testing::ShippedSettings settings;
  makeProfile();
  step();
  for (int i = 0; i < 3; i++) PlayerControl::PlayerProfile::UpgradeAbility("speed");
  settings.local("accelerationStartPrice").LongValue = 40;
  const AbilitySettings& abilities = *settings.assets.abilities;
  EXPECT_EQ(GetAbilityPriceByAbilityData(*abilities.FindAbility("speed")), 337);
  EXPECT_EQ(GetAbilityPriceByAbilityData(*abilities.FindAbility("acceleration")), 40);
  EXPECT_EQ(GetAbilityPriceByAbilityData(*abilities.FindAbility("offlineEarning")), 150);
}

}  // namespace
}  // namespace Abilities
