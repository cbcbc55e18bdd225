/*
 * Checks the score needed to complete each level and the validation of the asset that shapes the
 * curve. The starting value and the growth constant come from remote settings, while the clamp
 * level and the linear step come from the asset. Asset values that cannot be used are replaced by
 * defaults and logged with the asset's name.
 */
#include "game/progression/level_progression.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/shipped_settings.h"
#include "tests/support/world_fixture.h"

namespace Levelling {
namespace {

class LevelProgressionTest : public zk::testing::WorldFixture {};

TEST_F(LevelProgressionTest, ThresholdsGrowQuadraticallyUpToTheClampLevelThenLinearly) {
  // Has to live through the whole test, because GetScoreByLevel() reads these settings on each
  // call.
  zk::testing::ShippedSettings settings;
  LevelProgression p =
      LevelProgression::Load(std::filesystem::path(ZK_SOURCE_DIR) / "assets/progression/level_progression.json");
  // Below the clamp level a threshold is initial + constant * level * (level - 1): level 4 gives
  // 300 + 100 * 4 * 3 = 1500. From level 10 on, each level adds 500 to level 9's 7500.
  const int64_t expected[] = {300, 500, 900, 1500, 2300, 3300, 4500, 5900, 7500, 8000, 8500, 9000};
  for (int64_t level = 1; level <= 12; level++) EXPECT_EQ(p.GetScoreByLevel(level), expected[level - 1]) << level;
  // The two remote settings are read on every use, the asset's fields stay.
  settings.local("levelProgressionInitialValue").LongValue = 1000;
  settings.local("levelProgressionConstant").LongValue = 10;
  p._clampLevelTo = 3;
  p._increaseConst = 7;
  // 1000 + 10 * 2 * 1 = 1020. With the clamp at 3, level 3 already adds the linear step of 7, and
  // level 5 adds it three times: 1020 + 21 = 1041.
  EXPECT_EQ(p.GetScoreByLevel(2), 1020);
  EXPECT_EQ(p.GetScoreByLevel(3), 1027);
  EXPECT_EQ(p.GetScoreByLevel(5), 1041);
  EXPECT_EQ(p._initialValue, 1000);
}

TEST_F(LevelProgressionTest, AStepOfZeroOrLessOrAClampBelowOneIsRefusedNamingTheAsset) {
  struct Case {
    const char* fields;
    int64_t increaseConst;
    int64_t clampLevelTo;
    const char* logged;  // empty: nothing
  };
  // A refused or missing step becomes 500 and a refused clamp becomes 10. The other field keeps
  // its value, so one bad entry does not discard the asset.
  const Case cases[] = {
      {R"({"_increaseConst": 250, "_clampLevelTo": 5})", 250, 5, ""},
      {R"({"_increaseConst": 0, "_clampLevelTo": 5})", 500, 5, "levels.json: '_increaseConst'"},
      {R"({"_increaseConst": -3, "_clampLevelTo": 5})", 500, 5, "levels.json: '_increaseConst'"},
      {R"({"_increaseConst": 2.5, "_clampLevelTo": 5})", 500, 5, "levels.json: '_increaseConst'"},
      {R"({"_increaseConst": 250, "_clampLevelTo": 0})", 250, 10, "levels.json: '_clampLevelTo'"},
      {R"({"_clampLevelTo": 4})", 500, 4, "levels.json: '_increaseConst' is missing"},
  };
  for (const Case& c : cases) {
    logs_.clear();
    LevelProgression p = LevelProgression::FromJson({{"fields", nlohmann::json::parse(c.fields)}}, "levels.json");
    EXPECT_EQ(p._increaseConst, c.increaseConst) << c.fields;
    EXPECT_EQ(p._clampLevelTo, c.clampLevelTo) << c.fields;
    if (*c.logged) {
      // Exactly one message is expected, so the field that was accepted must not be reported as
      // well.
      ASSERT_EQ(logs_.records().size(), 1u) << c.fields;
      EXPECT_NE(logs_.records()[0].text.find(c.logged), std::string::npos) << logs_.records()[0].text;
    } else {
      EXPECT_TRUE(logs_.records().empty()) << c.fields;
    }
  }
}

}  // namespace
}  // namespace Levelling
