/*
 * Follows achievements from a change in the profile to the report at the game service. The
 * processor and reporter components together turn counters, scores, levels and balances into
 * reported ids, leaving out those already sent, those the service lists as completed and those
 * reached while signed out. The tests change the profile through its calls or signals, step the
 * world so the signals travel, then read what the service received. Two more tests cover the retry
 * of a failed fetch and the ids in the desktop catalogue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/profile/a_const.h"
#include "game/profile/achievement_processor.h"
#include "game/profile/achievement_reporter.h"
#include "game/profile/auto_login.h"
#include "platform/game_services/desktop_game_services.h"
#include "tests/game/profile/profile_fixture.h"

namespace PlayerControl {
namespace {

class AchievementsTest : public testing::ProfileFixture {
 protected:
  // The processor exists before the profile is ready, as in the start-up scene.
  void startSignedIn() {
    services_->setSignedIn(true);
    cloud_->initialize();
    GameObject()->addComponent<AchievementReporter>();
    GameObject()->addComponent<AchievementProcessor>();
    makeProfile();
    PlayerProfile::SetProfileReady();
    step(2);
  }
  zk::GameObject* GameObject() {
    if (!services_object_) services_object_ = make("Achievements");
    return services_object_;
  }
  // A source may reach the processor two passes after the change (a score, then the new best).
  std::vector<std::string> reported() {
    step(3);
    return services_->reportedIds();
  }
  void restartClean() {
    restart();
    services_object_ = nullptr;
  }

  zk::GameObject* services_object_ = nullptr;
};

TEST_F(AchievementsTest, EachSourceReportsItsAchievementsWhenTheGoalIsReached) {
  // P is the accessor, not an instance: the closures call it when they run, so after each restart
  // they reach the profile of that case.
  auto& P = PlayerProfile::Instance;
  struct Case {
    const char* name;
    std::function<void()> below;  // stays under the goal
    std::function<void()> reach;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"epic launches", [] {}, [] { PlayerProfile::IncreaseLong("idealLaunches"); }, {"easyGoing"}},
      {"boosts",
       [] { PlayerProfile::SetLongValue("totalBoostCount", 19); },
       [] { PlayerProfile::IncreaseLong("totalBoostCount"); },
       {"desperato"}},
      {"perfect shifts",
       [] { PlayerProfile::SetLongValue("perfectLaunches", 249); },
       [] { PlayerProfile::IncreaseLong("perfectLaunches"); },
       {"marksman"}},
      {"tricks",
       [] { PlayerProfile::SetLongValue("acroTricksCount", 99); },
       [] { PlayerProfile::IncreaseLong("acroTricksCount"); },
       {"virtuoso"}},
      {"an upgrade",
       [&] {
         // Set to 8, then upgraded to 9: one short of the 10 that the next upgrade reaches.
         P()->Profile().UpgradeLookup().set("boost", 8);
         PlayerProfile::UpgradeAbility("boost");
       },
       [] { PlayerProfile::UpgradeAbility("boost"); },
       {"rapidProgress"}},
      {"merged upgrades",
       [&] {
         // A boost of 50 on its own reports nothing here; adding acceleration at 40 reports two
         // ids in one go.
         P()->Profile().UpgradeLookup().set("boost", 50);
         PlayerProfile::AbilitiesChanged.Fire();
       },
       [&] {
         P()->Profile().UpgradeLookup().set("acceleration", 40);
         PlayerProfile::AbilitiesChanged.Fire();
       },
       {"rapidProgress", "scientist"}},
      {"a best of 4200",
       [] { PlayerProfile::NewScore.Fire(1499); },
       [] { PlayerProfile::NewScore.Fire(4200); },
       {"explorer", "traveler", "pathfinder"}},
      {"launches",
       [&] {
         // 48 becomes 49 here, still under the goal, and the next launch makes it 50.
         P()->Profile().SetLaunchCount(48);
         PlayerProfile::IncreaseTotalLaunchCount();
       },
       [] { PlayerProfile::IncreaseTotalLaunchCount(); },
       {"extreme"}},
      {"a balance",
       [] { PlayerProfile::AddSoftCurrency(19999); },
       [] { PlayerProfile::AddSoftCurrency(1); },
       {"lucky"}},
      {"coins earned",
       [] { PlayerProfile::SetLongValue("totalSoftCurrencyChanged", 999999); },
       [] { PlayerProfile::SetLongValue("totalSoftCurrencyChanged", 1000000); },
       {"millionaire"}},
      {"records beaten",
       [] { PlayerProfile::SetLongValue("highScoreBeatenCount", 99); },
       [] { PlayerProfile::IncreaseLong("highScoreBeatenCount"); },
       {"recordHolder"}},
      {"skins",
       [] {
         for (const char* id : {"a", "b", "c", "d", "e"}) PlayerProfile::UnlockSkin(id, false);
       },
       [] { PlayerProfile::UnlockSkin("f", false); },
       {"collector"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An id is reported only once and counters add up, so each case needs a fresh start to be
    // independent of the ones before it.
    restartClean();
    startSignedIn();
    c.below();
    EXPECT_EQ(reported(), std::vector<std::string>{});
    c.reach();
    EXPECT_EQ(reported(), c.want);
    // With no report the value is 0, which fails the check instead of indexing an empty list.
    EXPECT_DOUBLE_EQ(services_->reports().empty() ? 0 : services_->reports()[0].percent, 100);
  }
}

TEST_F(AchievementsTest, EachIdIsReportedOnceAndNeverWhenAlreadyCompletedOrSignedOut) {
  services_->setFetchResult(std::vector<zk::platform::AchievementRecord>{{"marksman", true}, {"virtuoso", false}});
  startSignedIn();
  AutoLogin::LoginSuccess.Fire();  // a sign-in fetches the list
  step(2);
  EXPECT_EQ(AchievementReporter::Instance()->Achievements().size(), 2u);
  // 300 is past the goal of 250, yet marksman stays out because the fetched list has it completed.
  // The two idealLaunches increases below reach easyGoing twice but report it once.
  PlayerProfile::SetLongValue("perfectLaunches", 300);
  PlayerProfile::IncreaseLong("idealLaunches");
  PlayerProfile::IncreaseLong("idealLaunches");
  EXPECT_EQ(reported(), std::vector<std::string>{"easyGoing"});

  services_->setSignedIn(false);
  PlayerProfile::SetLongValue("acroTricksCount", 100);
  // This read steps the world while still signed out. Signing in before it would let the waiting
  // change arrive in time to be reported.
  EXPECT_EQ(reported().size(), 1u) << "dropped while signed out";
  services_->setSignedIn(true);
  // A dropped id does not count as reported, so the next change, from 100 to 101, can still send
  // virtuoso.
  PlayerProfile::IncreaseLong("acroTricksCount");
  EXPECT_EQ(reported(), (std::vector<std::string>{"easyGoing", "virtuoso"}));
}

TEST_F(AchievementsTest, AFailedFetchIsRetriedEveryFiveSeconds) {
  services_->setFetchResult(std::nullopt);
  startSignedIn();
  AutoLogin::LoginSuccess.Fire();
  step(2);
  EXPECT_EQ(services_->fetchCalls(), 1);
  // 5.1 s passes one retry period but not two, so the call count rises by exactly one. Once a
  // fetch succeeds, ten more seconds add none.
  stepSeconds(5.1f);
  EXPECT_EQ(services_->fetchCalls(), 2);
  services_->setFetchResult(std::vector<zk::platform::AchievementRecord>{{"lucky", true}});
  stepSeconds(5.1f);
  EXPECT_EQ(services_->fetchCalls(), 3);
  stepSeconds(10);
  EXPECT_EQ(services_->fetchCalls(), 3);
  AutoLogin::SignoutSuccess.Fire();
  step();
  EXPECT_TRUE(AchievementReporter::Instance()->Achievements().empty());
}

TEST_F(AchievementsTest, TheDesktopCatalogueDefinesTheFifteenIds) {
  auto defs =
      zk::platform::loadAchievementDefinitions(std::filesystem::path(ZK_SOURCE_DIR) / "assets/achievements.json");
  std::set<std::string> ids;
  for (const auto& d : defs) ids.insert(d.id);
  std::set<std::string> want(RuntimeConsts::AConst::All.begin(), RuntimeConsts::AConst::All.end());
  // Comparing sets catches a missing or unknown id but hides duplicates, which the count of 15
  // then catches.
  EXPECT_EQ(ids, want);
  EXPECT_EQ(defs.size(), 15u);
}

}  // namespace
}  // namespace PlayerControl
