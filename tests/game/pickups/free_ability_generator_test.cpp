/*
 * Checks how run resets count up to a free ability offer, how long the offer stands and what
 * redeeming it does. The fixture asks for three counted resets and a duration of two, drives the
 * generator through the GameReset signal and reads its static state. Resets count only while a
 * video is available and the tutorial is not running. The last test calls the generator's logic
 * directly to sample many draws.
 */
#include "game/pickups/free_ability_generator.h"

#include <gtest/gtest.h>

#include <set>

#include "game/ads/admob_manager.h"
#include "game/run/game_manager.h"
#include "game/run/run_links.h"
#include "tests/game/profile/profile_fixture.h"
#include "tests/support/shipped_settings.h"

namespace Abilities {
namespace {

using PlayerControl::PlayerProfile;

class FreeAbilityGeneratorTest : public PlayerControl::testing::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    settings.local("freeAbilityAfterThrow").IntValue = 3;
    settings.local("freeAbilityThrowDuration").IntValue = 2;
    makeProfile();
    make("AdmobManager")->addComponent<AdmobManager>();
    generator = make("FreeAbilityGenerator")->addComponent<FreeAbilityGenerator>();
    FreeAbilityGenerator::UpdateSelectedTab = [this] { refreshes++; };
    step();
    // Without an available video no reset counts, so this must come before the first reset().
    setVideo(true);
  }
  void setVideo(bool available) {
    KovixSDK::Kovix::Instance()->DispatchCallback(available ? "AdAvailable" : "AdNotAvailable", "RewardVideo");
  }
  // The signal is delivered on the next frame, so the counters may be read only after the step.
  void reset() {
    PlayerControl::GameManager::GameReset.Fire();
    step();
  }

  zk::testing::ShippedSettings settings;
  FreeAbilityGenerator* generator = nullptr;
  int refreshes = 0;
};

TEST_F(FreeAbilityGeneratorTest, ResetsCountToAnOfferThatStandsForItsDurationThenCountAgain) {
  struct After {
    bool offer;
    int totalThrows;
    int throwsLeft;
    int refreshes;  // of the selected tab, so far
  };
  // With a threshold of 3 and a duration of 2, the third reset opens the offer and zeroes the
  // count, the fourth takes throwsLeft from 2 to 1, the fifth ends the offer, and the sixth counts
  // from 1 again. The tab refreshes only when the offer starts and when it ends.
  const After sequence[] = {
      {false, 1, 0, 0}, {false, 2, 0, 0}, {true, 0, 2, 1}, {true, 0, 1, 1}, {false, 0, 0, 2}, {false, 1, 0, 2},
  };
  int n = 0;
  for (const After& after : sequence) {
    reset();
    n++;
    EXPECT_EQ(FreeAbilityGenerator::GeneratedReward.has_value(), after.offer) << "reset " << n;
    EXPECT_EQ(FreeAbilityGenerator::TotalThrows(), after.totalThrows) << "reset " << n;
    EXPECT_EQ(FreeAbilityGenerator::ThrowsLeft(), after.throwsLeft) << "reset " << n;
    EXPECT_EQ(refreshes, after.refreshes) << "reset " << n;
  }
}

TEST_F(FreeAbilityGeneratorTest, AResetCountsNothingWhileTheTutorialRunsOrNoVideoIsAvailable) {
  reset();
  reset();
  PlayerControl::RunLinks::get().tutorialRunning = [] { return true; };
  reset();
  EXPECT_EQ(FreeAbilityGenerator::TotalThrows(), 2);
  PlayerControl::RunLinks::get().tutorialRunning = [] { return false; };
  setVideo(false);
  reset();
  EXPECT_EQ(FreeAbilityGenerator::TotalThrows(), 2);
  EXPECT_FALSE(FreeAbilityGenerator::GeneratedReward);
  setVideo(true);
  reset();
  ASSERT_TRUE(FreeAbilityGenerator::GeneratedReward) << "the third counted reset starts the offer";
  // The offer has just opened with 2 left; the two resets below would use it up if a video were
  // available.
  setVideo(false);
  reset();
  reset();
  EXPECT_EQ(FreeAbilityGenerator::ThrowsLeft(), 2) << "nor does a standing offer count down";
}

TEST_F(FreeAbilityGeneratorTest, RedeemingRaisesTheOfferedAbilityByOneLevelAndEndsTheOffer) {
  // One ability in the list, and not the first tab's, so a redeem that raised another level would show.
  auto& list = settings.assets.abilities->_abilityList;
  std::erase_if(list, [](const AbilityData& a) { return a.Id != "offlineEarning"; });
  FreeAbilityGenerator::RedeemAbility();
  EXPECT_TRUE(tracked().empty()) << "no offer, nothing redeemed";
  for (int i = 0; i < 3; i++) reset();
  ASSERT_TRUE(FreeAbilityGenerator::GeneratedReward);
  const std::string offered = FreeAbilityGenerator::GeneratedReward->Id;
  ASSERT_EQ(offered, "offlineEarning");
  const int refreshesBefore = refreshes;
  tracked();
  FreeAbilityGenerator::RedeemAbility();
  // The first call ends the offer, so the second finds nothing to redeem: one level, one refresh
  // and one event in total.
  FreeAbilityGenerator::RedeemAbility();
  for (const char* id : {"speed", "acceleration", "offlineEarning"})
    EXPECT_EQ(PlayerProfile::GetUpgradeLevel(id), id == offered ? 1 : 0) << id;
  EXPECT_FALSE(FreeAbilityGenerator::GeneratedReward);
  EXPECT_EQ(refreshes, refreshesBefore + 1);
  const auto events = tracked();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("freeAbilityUpgrade"), std::string::npos) << events[0];
  reset();
  EXPECT_EQ(FreeAbilityGenerator::TotalThrows(), 1) << "after a redeemed offer the resets count from zero";
}

TEST_F(FreeAbilityGeneratorTest, TheOfferDrawsEveryLevelledAbilityAndNeverTheBoost) {
  settings.local("freeAbilityAfterThrow").IntValue = 1;
  settings.local("freeAbilityThrowDuration").IntValue = 1;
  std::multiset<std::string> drawn;
  for (int i = 0; i < 600; i++) {
    // Threshold and duration are both 1, so the calls alternate: one opens an offer with one throw
    // left, the next ends it. 600 calls thus give 300 draws; an even draw would be near 100 per
    // ability, well above the floor of 60.
    generator->DoFreeAbilityLogic();
    if (FreeAbilityGenerator::GeneratedReward && FreeAbilityGenerator::ThrowsLeft() == 1)
      drawn.insert(FreeAbilityGenerator::GeneratedReward->Id);
  }
  EXPECT_EQ(drawn.size(), 300u);
  EXPECT_EQ(drawn.count("boost"), 0u);
  for (const char* id : {"speed", "acceleration", "offlineEarning"}) EXPECT_GT(drawn.count(id), 60u) << id;
}

}  // namespace
}  // namespace Abilities
