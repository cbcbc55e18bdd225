#include <gtest/gtest.h>

#include "engine/core/atomic_write.h"
#include "platform/game_services/desktop_game_services.h"
#include "tests/support/world_fixture.h"

namespace zk::platform {
namespace {

class DesktopGameServicesTest : public testing::WorldFixture {
 protected:
  DesktopGameServices make() {
    return DesktopGameServices(
        {dataDir() / "game_services", {{"easyGoing", "Easy Going", "", 1}, {"lucky", "Lucky", "", 4}}});
  }
  static bool report(GameServices& s, std::string_view id, double percent, std::string* error = nullptr) {
    bool ok = false;
    s.reportProgress(id, percent, [&](bool success, const std::string& e) {
      ok = success;
      if (error) *error = e;
    });
    return ok;
  }
};

TEST_F(DesktopGameServicesTest, SignsInAtOnceAndKeepsProgressAcrossLaunches) {
  {
    auto s = make();
    EXPECT_TRUE(s.isAvailable());
    EXPECT_FALSE(s.isAuthenticated());
    bool signedIn = false;
    s.authenticate([&](bool ok, const std::string&) { signedIn = ok; });
    EXPECT_TRUE(signedIn);
    EXPECT_EQ(s.playerId(), "local-player");
    EXPECT_EQ(s.stepsToComplete("lucky"), 4);
    EXPECT_EQ(s.stepsToComplete("nope"), 0);
    EXPECT_TRUE(report(s, "easyGoing", 100));
    EXPECT_TRUE(report(s, "lucky", 25));
    EXPECT_TRUE(report(s, "lucky", 10));  // progress never goes back
  }
  auto s = make();
  s.authenticate(nullptr);
  auto list = s.achievementList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0].completed);
  EXPECT_DOUBLE_EQ(list[1].percent, 25);
  EXPECT_FALSE(list[1].completed);
  std::optional<std::vector<AchievementRecord>> fetched;
  s.loadAchievements([&](auto records, const std::string&) { fetched = std::move(records); });
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->size(), 2u);
  EXPECT_TRUE((*fetched)[0].completed);
}

TEST_F(DesktopGameServicesTest, RefusesReportsWhileSignedOutOrForUnknownIds) {
  auto s = make();
  std::string error;
  EXPECT_FALSE(report(s, "easyGoing", 100, &error));
  EXPECT_EQ(error, "Not signed in");
  bool fetchedNothing = false;
  s.loadAchievements([&](auto records, const std::string&) { fetchedNothing = !records; });
  EXPECT_TRUE(fetchedNothing);
  s.authenticate(nullptr);
  EXPECT_FALSE(report(s, "unknown", 100, &error));
  EXPECT_NE(error.find("unknown"), std::string::npos);
  s.signOut(nullptr);
  EXPECT_TRUE(s.achievementList().empty());
  EXPECT_TRUE(s.playerId().empty());
}

TEST_F(DesktopGameServicesTest, DefinitionsSkipBadEntries) {
  auto file = dataDir() / "achievements.json";
  ASSERT_TRUE(writeFileAtomic(
      file, R"([{"id": "a", "title": "A", "steps": 3}, {"title": "no id"}, 5, {"id": "b", "steps": 0}])"));
  auto defs = loadAchievementDefinitions(file);
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0].steps, 3);
  EXPECT_EQ(defs[1].id, "b");
  EXPECT_EQ(defs[1].steps, 1);
  EXPECT_TRUE(loadAchievementDefinitions(dataDir() / "missing.json").empty());
}

}  // namespace
}  // namespace zk::platform
