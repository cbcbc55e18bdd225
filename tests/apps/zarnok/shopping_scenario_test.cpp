// The built game played by the bot for forty runs on one seed, once shopping between runs and once not: the
// upgrades it buys make the late runs go further, and the save keeps what was bought and what it cost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/save_inspector.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 40;  // about 80000 frames: a bot stuck on the menu ends the session short of its runs

struct Session {
  std::vector<double> distances;
  int64_t rewards = 0;
  int64_t spent = 0;
  std::map<std::string, int> lastLevel;  // ability id: the level its last purchase reached
  nlohmann::json save;
};

Session play(const fs::path& data, bool shop) {
  fs::create_directories(data);
  const auto r = zk::testing::runCommand(
      std::string(ZARNOK_EXE) + " --headless --autoplay --runs " + std::to_string(kRuns) +
          " --frames 300000 --seed 7 --skip-tutorial --data-dir " + data.string() + (shop ? "" : " --no-shop"),
      data);
  EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.err;
  Session s;
  std::istringstream out(r.out);
  for (std::string line; std::getline(out, line);) {
    int n = 0, level = 0;
    double distance = 0;
    long long amount = 0;
    char id[32];
    if (std::sscanf(line.c_str(), "run %d: distance %lf m, reward %lld", &n, &distance, &amount) == 3) {
      s.distances.push_back(distance);
      s.rewards += amount;
    } else if (std::sscanf(line.c_str(), "bought %31s level %d for %lld", id, &level, &amount) == 3) {
      EXPECT_EQ(level, s.lastLevel[id] + 1) << "one level at a time: " << line;
      s.lastLevel[id] = level;
      s.spent += amount;
    }
  }
  s.save = zk::testing::readSave(data, ZARNOK_SAVE_EXE);
  return s;
}

double medianOfLastTen(std::vector<double> d) {
  std::vector<double> late(d.end() - 10, d.end());
  std::sort(late.begin(), late.end());
  return (late[4] + late[5]) / 2;
}

TEST(ShoppingScenario, UpgradesBoughtBetweenRunsCarryTheLateRunsFurtherAndAreSaved) {
  const fs::path dir = fs::temp_directory_path() / ("zk-shopping-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const Session shop = play(dir / "shop", true);
  const Session plain = play(dir / "plain", false);
  ASSERT_EQ(shop.distances.size(), size_t(kRuns));
  ASSERT_EQ(plain.distances.size(), size_t(kRuns));
  EXPECT_TRUE(plain.lastLevel.empty()) << "--no-shop buys nothing";
  EXPECT_FALSE(shop.lastLevel.count("boost")) << "the boost has no levels to buy";
  EXPECT_GE(medianOfLastTen(shop.distances), 1.15 * medianOfLastTen(plain.distances));

  EXPECT_GT(zk::testing::saveMember(shop.save, "_currentLevel"), 1) << "the level rises";
  for (const auto& [id, level] : shop.lastLevel) EXPECT_EQ(shop.save["_upgradeLookup"].value(id, -1), level) << id;
  // Both sessions start from the same fresh profile; what it held at the start is what is left without shopping.
  const int64_t start = zk::testing::saveMember(plain.save, "_softCurrency") - plain.rewards;
  EXPECT_GT(shop.spent, 0);
  EXPECT_EQ(zk::testing::saveMember(shop.save, "_softCurrency"), start + shop.rewards - shop.spent);
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
