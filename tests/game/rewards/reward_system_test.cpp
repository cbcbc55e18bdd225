/*
 * Checks how the multiplier offered for watching a video changes from one reward collection to the
 * next. RewardSystem keeps a counter that lasts for a launch; the offer for the next collection is
 * worked out from the counter plus one, the period k, a base and a bonus. The tables play series
 * of collections with and without a video, and compare the offer, the counter and the tracked
 * event at every step.
 */
#include "game/rewards/reward_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/profile/profile_fixture.h"
#include "tests/support/shipped_settings.h"

namespace Rewards {
namespace {

class RewardSystemTest : public PlayerControl::testing::ProfileFixture {
 protected:
  // The next launch: a fresh world, the same settings assets.
  void relaunch() {
    restart();
    RuntimeSettings::Settings::Assign(settings.assets.game.get(), settings.assets.ui.get(),
                                      settings.assets.monetization.get(), settings.assets.abilities.get(),
                                      settings.assets.pickups.get());
  }
  // k is the period of the cycle. The bonus is added to the base, not multiplied by it: the
  // default 2 + 2 gives an offer of 4.
  void setCycle(int k, float base = 2, float bonus = 2) {
    settings.local("extraRewardPerVideoWatched").IntValue = k;
    settings.local("multiplierPerAds").FloatValue = base;
    settings.local("doubleMultiplierPerAds").FloatValue = bonus;
  }
  // The reward-use events tracked since the last call, by name.
  std::vector<std::string> uses() {
    std::vector<std::string> names;
    // The quotes are part of the search, so only the complete name matches and not a longer one
    // containing it.
    for (const std::string& e : tracked())
      for (const char* name : {"x2RewardUse", "x4RewardUse"})
        if (e.find(std::string("\"") + name + "\"") != std::string::npos) names.push_back(name);
    return names;
  }

  zk::testing::ShippedSettings settings;
};

enum class Collect { Plain, Video };

TEST_F(RewardSystemTest, OffersFollowTheBonusCycle) {
  // One collection: the offer standing before it, the counter it leaves behind, and the event it
  // tracks, where "" means none.
  struct Step {
    Collect collect;
    float offeredBefore;  // GetNextAdsMultiplier before this collection
    int counterAfter;
    const char* tracks;  // the reward-use event of a video collection
  };
  struct Case {
    const char* what;
    int k;
    std::vector<Step> steps;
  };
  // With k = 3 the offer belongs to collection counter + 1: counters 0 and 1 offer 2, and counter
  // 2 offers 4. Plain collections then hold the counter at 2 so that the x4 isn't lost. A video
  // resets it to 0 only when it used the x4; a x2 video leaves it alone. With k = 1 every count is
  // a multiple, so the offer is always 4 and the counter stops at 1.
  const Case cases[] = {
      {"k = 3: x2, x2, then x4 held until a video uses it",
       3,
       {{Collect::Plain, 2, 1, ""},
        {Collect::Plain, 2, 2, ""},
        {Collect::Plain, 4, 2, ""},
        {Collect::Plain, 4, 2, ""},
        {Collect::Video, 4, 0, "x4RewardUse"},
        {Collect::Plain, 2, 1, ""}}},
      {"k = 3: a base video mid-cycle keeps the position",
       3,
       {{Collect::Plain, 2, 1, ""},
        {Collect::Video, 2, 1, "x2RewardUse"},
        {Collect::Plain, 2, 2, ""},
        {Collect::Video, 4, 0, "x4RewardUse"}}},
      {"k = 3, first launch: the base offer, watched, leaves the counter at 0",
       3,
       {{Collect::Video, 2, 0, "x2RewardUse"}, {Collect::Video, 2, 0, "x2RewardUse"}, {Collect::Plain, 2, 1, ""}}},
      {"k = 1: every offer carries the bonus",
       1,
       {{Collect::Plain, 4, 1, ""},
        {Collect::Plain, 4, 1, ""},
        {Collect::Video, 4, 0, "x4RewardUse"},
        {Collect::Plain, 4, 1, ""}}},
      {"k = 0 reads as 1", 0, {{Collect::Plain, 4, 1, ""}, {Collect::Video, 4, 0, "x4RewardUse"}}},
      {"k = -2 reads as 1", -2, {{Collect::Video, 4, 0, "x4RewardUse"}, {Collect::Plain, 4, 1, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    relaunch();  // the counter starts at 0 with every launch
    setCycle(c.k);
    // Discards events tracked so far, so the first step sees only its own.
    uses();
    ASSERT_EQ(RewardSystem::TotalVideosWatched(), 0);
    int n = 0;
    for (const Step& s : c.steps) {
      SCOPED_TRACE("collection " + std::to_string(++n));
      // Read before the collection, which may move the counter and with it the offer.
      EXPECT_FLOAT_EQ(RewardSystem::GetNextAdsMultiplier(), s.offeredBefore);
      RewardSystem::IncrementRewardedVideoWatches(s.collect == Collect::Video);
      EXPECT_EQ(RewardSystem::TotalVideosWatched(), s.counterAfter);
      const std::vector<std::string> expected =
          *s.tracks ? std::vector<std::string>{s.tracks} : std::vector<std::string>{};
      // Comparing the whole list also catches an event tracked twice or by a plain collection.
      EXPECT_EQ(uses(), expected);
    }
  }
}

TEST_F(RewardSystemTest, MultiplierAddsTheBonusOnPositiveMultiplesOfThePeriod) {
  setCycle(3, 1.5f, 2.5f);
  struct Case {
    int n;
    // With base 1.5 and bonus 2.5, n = 3 and n = 6 give 4. 0 and -3 are multiples of 3 too but not
    // positive, so they stay at 1.5.
    float m;
  } const cases[] = {{0, 1.5f}, {1, 1.5f}, {2, 1.5f}, {3, 4}, {4, 1.5f}, {6, 4}, {-3, 1.5f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(RewardSystem::GetMultiplier(c.n), c.m) << "n = " << c.n;
  // Two plain collections bring the counter from 0 to 2, so the current multiplier is the one for
  // 2 and the next is the one for 3.
  RewardSystem::IncrementRewardedVideoWatches(false);
  RewardSystem::IncrementRewardedVideoWatches(false);
  EXPECT_FLOAT_EQ(RewardSystem::GetCurrentAdsMultiplier(), 1.5f) << "M(2)";
  EXPECT_FLOAT_EQ(RewardSystem::GetNextAdsMultiplier(), 4) << "M(3)";
}

}  // namespace
}  // namespace Rewards
