#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/content/autoplay_bot.h"
#include "game/content/block_set.h"
#include "tests/support/autoplay_world.h"

namespace {

// Plays `runs` autoplayed runs in a fresh world and returns the run lines.
std::vector<std::string> play(uint32_t seed, float skill, int runs) {
  std::vector<std::string> lines;
  zk::testing::AutoplayWorld game(seed, runs, skill, {540, 960}, [&](const std::string& l) { lines.push_back(l); });
  for (int frame = 0; frame < 60 * 60 * runs && !game.finished(); frame++) game.step();
  return lines;
}

TEST(Autoplay, SameSeedPlaysTheSameRunsAndAnotherSeedPlaysDifferently) {
  zk::log::LogCapture quiet;
  auto a = play(7, 0.7f, 3);
  auto b = play(7, 0.7f, 3);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a, b);
  EXPECT_NE(play(8, 0.7f, 3), a);
  for (const auto& line : a) EXPECT_EQ(line.rfind("run ", 0), 0u) << line;
}

TEST(Autoplay, SkillShiftsTheMixOfShifts) {
  zk::Random random(3);
  auto count = [&](float skill, zarnok::AutoplayBot::ShiftChoice c) {
    int n = 0;
    for (int i = 0; i < 4000; i++) n += zarnok::AutoplayBot::choose(random, skill) == c;
    return n;
  };
  using C = zarnok::AutoplayBot::ShiftChoice;
  EXPECT_EQ(count(1.0f, C::Miss), 0);
  EXPECT_EQ(count(0.0f, C::Perfect), 0);
  EXPECT_GT(count(0.9f, C::Perfect), count(0.2f, C::Perfect));
}

TEST(BlockSets, ConfigurationErrorsAreRefusedWithTheAssetNamed) {
  zk::log::LogCapture logs;
  nlohmann::json noZones = {{"tiles", {{"a", {{"kind", "clouds"}, {"length", 10}}}}},
                            {"worlds", {{{"name", "Empty"}, {"zones", nlohmann::json::array()}}}}};
  EXPECT_EQ(zarnok::loadBlockSetFromJson("test-set.json", noZones, 0).config, nullptr);
  EXPECT_TRUE(logs.contains("test-set.json: world 'Empty' has no zones"));
  nlohmann::json noTiles = {{"tiles", {{"a", {{"kind", "clouds"}, {"length", 10}}}}},
                            {"worlds", {{{"name", "W"}, {"zones", {{{"name", "Z"}, {"tiles", {"missing"}}}}}}}}};
  EXPECT_EQ(zarnok::loadBlockSetFromJson("test-set.json", noTiles, 0).config, nullptr);
  EXPECT_TRUE(logs.contains("zone 'Z' of world 'W' has no tiles"));
}

}  // namespace
