/*
 * Follows a new best score from the profile through the level unlocker to the analytics and social
 * events it causes. A score fired on the profile's signal is compared with the level thresholds,
 * the current level climbs one at a time, and each completed level is reported. Connectivity and
 * the level number decide which reports go out. Both are controlled by the tests, through a fake
 * network and direct level changes, and the thresholds come from the shipped settings.
 */
#include "game/progression/level_unlocker.h"

#include <gtest/gtest.h>

#include "platform/reachability/fake_reachability.h"
#include "platform/social/fake_social_sdk.h"
#include "tests/game/profile/profile_fixture.h"
#include "tests/support/shipped_settings.h"

namespace Levelling {
namespace {

using PlayerControl::PlayerProfile;
using PlayerControl::Vehicle;
using Strings = std::vector<std::string>;

class LevelUnlockerTest : public PlayerControl::testing::ProfileFixture {
 protected:
  // The fakes are installed before the profile and the unlocker exist, so nothing in a test
  // reaches a real service. The unlocker is left out here because one test needs a score that
  // arrives before it.
  void SetUp() override {
    ProfileFixture::SetUp();
    zk::platform::Reachability::setCurrent(network);
    zk::platform::SocialSdk::setCurrent(social);
    makeProfile();
    step();
  }
  void makeUnlocker() {
    make("LevelUnlocker")->addComponent<LevelUnlocker>();
    step();
  }
  void newScore(int64_t score) {
    PlayerProfile::NewScore.Fire(score);
    step(3);  // the score reaches the profile, its change the unlocker, the level its listeners
  }
  // The tracked events' names and texts, in order, as "name level" or the custom event's name.
  Strings events() {
    // tracked() hands over the calls made since it was last asked. Tests therefore call it once,
    // ignoring the result, right before the action whose events they want to see.
    Strings out;
    for (const std::string& call : tracked()) {
      for (const char* name : {"levelComplete", "levelStart"})
        if (call.find(std::string("\"") + name + "\"") != std::string::npos) {
          // The level sits in JSON that is itself quoted inside the call text, so its quotes carry
          // backslashes. The searched text is 12 characters long, hence at + 12 is where the value
          // starts, and the next escaped quote ends it. A call without a level gives "?" and so
          // fails the comparison visibly.
          auto at = call.find("\\\"level\\\":\\\"");
          out.push_back(std::string(name) + " " +
                        (at == std::string::npos ? "?" : call.substr(at + 12, call.find("\\\"", at + 12) - at - 12)));
        }
      if (call.find("level_") != std::string::npos) {
        // Custom events have the level in their name, as in level_3_complete; the name ends at the
        // first backslash or quote. The predefined names contain no "level_", so they are not
        // picked up twice.
        auto at = call.find("level_");
        out.push_back(call.substr(at, call.find_first_of("\\\"", at) - at));
      }
    }
    return out;
  }
  Strings socialNames() const {
    Strings out;
    for (const auto& e : social->events()) out.push_back(e.name);
    return out;
  }

  zk::testing::ShippedSettings settings;
  std::shared_ptr<zk::platform::FakeReachability> network = std::make_shared<zk::platform::FakeReachability>(true);
  std::shared_ptr<zk::platform::FakeSocialSdk> social = std::make_shared<zk::platform::FakeSocialSdk>();
};

// The thresholds are 300, 500, 900 and 1500. A best of 950 passes the first three, so the level
// goes from 1 to 4 and is announced at each step instead of jumping.
TEST_F(LevelUnlockerTest, ABestOf950CompletesLevelsOneToThreeInOrder) {
  makeUnlocker();
  PlayerControl::testing::Recorder<int64_t> levels(PlayerProfile::CurrentLevelChanged);
  tracked();
  newScore(950);
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 4);
  EXPECT_EQ(levels.values(), (std::vector<int64_t>{2, 3, 4}));
  EXPECT_EQ(events(), (Strings{"levelComplete 1", "level_1_complete", "levelComplete 2", "level_2_complete",
                               "levelComplete 3", "level_3_complete"}));
  EXPECT_EQ(socialNames(), (Strings{"level_1_completed", "level_2_completed", "level_3_completed"}));
  const auto& last = social->events().back();
  EXPECT_FALSE(last.valueToSum);
  EXPECT_EQ(last.parameters,
            (zk::platform::SocialSdk::Parameters{
                {"content_id", "level_3_completed"}, {"description", "Completed level 3"}, {"success", "1"}}));
  // One point below level 4's threshold must change nothing.
  newScore(1499);
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 4);
  newScore(1500);
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 5) << "a best exactly at the threshold completes the level";
}

TEST_F(LevelUnlockerTest, OfflineOrPastLevelTenOnlyThePredefinedCompletionIsTracked) {
  network->set(false);
  makeUnlocker();
  tracked();
  newScore(950);
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 4) << "the level still advances offline";
  EXPECT_EQ(events(), (Strings{"levelComplete 1", "levelComplete 2", "levelComplete 3"}));
  EXPECT_TRUE(social->events().empty());

  network->set(true);
  // The best is still 950 here, far below level 10's threshold of 8000, so this change alone
  // completes nothing.
  PlayerProfile::ChangeCurrentLevelTo(10, false);
  step();
  tracked();
  // 8500 passes 8000 for level 10 and exactly meets level 11's threshold, while level 12 needs
  // 9000. Level 11 lies past the limit for the custom and social events and gets the predefined
  // one alone.
  newScore(8500);  // completes 10 and 11
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 12);
  EXPECT_EQ(events(), (Strings{"levelComplete 10", "level_10_complete", "levelComplete 11"}));
  EXPECT_EQ(socialNames(), (Strings{"level_10_completed"}));
}

TEST_F(LevelUnlockerTest, EnteringRunningTracksTheLevelStartWhileConnected) {
  makeUnlocker();
  struct Case {
    int64_t level;
    bool online;
    Vehicle::State state;
    Strings tracked;
  };
  const Case cases[] = {
      {10, true, Vehicle::State::Running, {"levelStart 10", "level_10_start"}},
      {11, true, Vehicle::State::Running, {"levelStart 11"}},
      {4, false, Vehicle::State::Running, {}},
      {4, true, Vehicle::State::Ready, {}},
  };
  for (const Case& c : cases) {
    // Level and network are set before the state change, and tracked() then drops whatever they
    // caused, leaving only the events of the change itself.
    PlayerProfile::ChangeCurrentLevelTo(c.level, true);
    network->set(c.online);
    step();
    tracked();
    Vehicle::StateChanged.Fire({Vehicle::State::Undefined, c.state});
    step();
    EXPECT_EQ(events(), c.tracked) << c.level << (c.online ? " online" : " offline");
  }
}

// The score of 1000 is stored while nobody turns it into levels, so the level stays 1. The new
// component has to catch up from the stored best, passing 300, 500 and 900 and stopping before
// 1500.
TEST_F(LevelUnlockerTest, LevelsReachedBeforeTheComponentExistedCompleteOnItsFirstFrame) {
  newScore(1000);
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 1);
  makeUnlocker();
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 4);
  EXPECT_EQ(LevelUnlocker::GetScoreByLevel(4), 1500);
}

}  // namespace
}  // namespace Levelling
