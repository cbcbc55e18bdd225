/*
 * Checks how a profile record and its sync properties merge with the cloud store. Numbers keep the
 * larger side, flags are ORed, skin lists are united and upgrades take the higher level per
 * ability, while overriding pushes the local side to the cloud. The tests use a bare record with
 * no profile component and call the merges directly. Each sets both sides, subscribes a Recorder,
 * merges, steps so that the signals arrive, and then compares both sides. The signals are static
 * members of PlayerProfile, so a record that belongs to no profile reaches them too.
 */
#include <gtest/gtest.h>

#include "tests/game/profile/profile_fixture.h"

namespace PlayerControl {
namespace {

using nlohmann::ordered_json;
using testing::Recorder;

class MergeTest : public testing::ProfileFixture {
 protected:
  // The base SetUp creates cloud_, so it must run first. InitSyncProperties() registers the
  // properties that the tests fetch by key and dereference without a check.
  void SetUp() override {
    ProfileFixture::SetUp();
    cloud_->initialize();
    record_.InitSyncProperties();
  }
  // Indexing inserts a null entry for a missing key, so tests that need a key to be absent use
  // erase() or contains() instead.
  ordered_json& cloud(const char* key) { return cloud_->cloud()[key]; }

  PlayerProfileData record_;
};

// The three integers the record merges itself, by their setter, field and signal.
struct LongField {
  const char* key;
  void (PlayerProfileData::*set)(std::int64_t);
  std::int64_t (PlayerProfileData::*get)() const;
  void (PlayerProfileData::*sync)(bool);
  SignalsFramework::Signal<std::int64_t>* signal;
};

// Member pointers let one table of cases run over all three fields. LaunchCount is merged through
// SyncAchievementData.
const LongField kLongFields[] = {
    {"HighScore", &PlayerProfileData::SetHighScore, &PlayerProfileData::HighScore, &PlayerProfileData::SyncScore,
     &PlayerProfile::HighScoreChanged},
    {"CurrentLevel", &PlayerProfileData::SetCurrentLevel, &PlayerProfileData::CurrentLevel,
     &PlayerProfileData::SyncCurrentLevel, &PlayerProfile::CurrentLevelChanged},
    {"LaunchCount", &PlayerProfileData::SetLaunchCount, &PlayerProfileData::LaunchCount,
     &PlayerProfileData::SyncAchievementData, &PlayerProfile::LaunchCountChanged},
};

TEST_F(MergeTest, IntegersKeepTheLargerSideUnlessOverriding) {
  struct Case {
    std::int64_t local;
    // No value means that the key is missing from the cloud.
    std::optional<std::int64_t> cloud;
    bool overrideCloud;
    std::int64_t want;  // both sides afterwards
    bool fires;
  };
  // The signal fires only when the local value changes. A missing cloud value counts as 0, so 7
  // stays 7 but -3 rises to 0 and fires. Overriding sends even a local 0 over a cloud 800,
  // silently. The INT64_MAX and INT64_MIN row needs a true comparison, since subtracting the two
  // would overflow.
  const Case cases[] = {
      {500, 800, false, 800, true},
      {900, 800, false, 900, false},
      {800, 800, false, 800, false},
      {0, 800, true, 0, false},
      {7, std::nullopt, false, 7, false},
      {-3, std::nullopt, false, 0, true},
      {INT64_MAX, INT64_MIN, false, INT64_MAX, false},
  };
  for (const auto& f : kLongFields) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << f.key << " local " << c.local << " override " << c.overrideCloud);
      (record_.*f.set)(c.local);
      if (c.cloud)
        cloud(f.key) = *c.cloud;
      else
        cloud_->cloud().erase(f.key);
      // Delivers whatever the setter queued before the recorder subscribes, so that only the merge
      // is recorded.
      step();
      Recorder<std::int64_t> fired(*f.signal);
      (record_.*f.sync)(c.overrideCloud);
      step();
      EXPECT_EQ((record_.*f.get)(), c.want);
      EXPECT_EQ(cloud(f.key), c.want);
      EXPECT_EQ(fired.values(), c.fires ? std::vector<std::int64_t>{c.want} : std::vector<std::int64_t>{});
    }
  }
}

TEST_F(MergeTest, PropertiesKeepTheLargerOrTheOrAndAlwaysAnnounceTheResult) {
  struct Case {
    std::int64_t local, cloud;
    bool overrideCloud;
    std::int64_t want;
  };
  // Unlike the three integers above, a property announces its result even if nothing changed: 4
  // against 4 still sends one 4. Value is assigned directly, which sends nothing, so exactly one
  // signal is expected.
  for (const Case& c : {Case{3, 9, false, 9}, Case{9, 3, false, 9}, Case{3, 9, true, 3}, Case{4, 4, false, 4}}) {
    auto* prop = record_.GetLongSyncProp("acroTricksCount");
    prop->Value = c.local;
    cloud("acroTricksCount") = c.cloud;
    Recorder<std::int64_t> fired(prop->PropertyChanged());
    prop->Sync(*cloud_, c.overrideCloud);
    step();
    EXPECT_EQ(prop->Value, c.want);
    EXPECT_EQ(cloud("acroTricksCount"), c.want);
    EXPECT_EQ(fired.values(), std::vector<std::int64_t>{c.want});
  }
  struct FlagCase {
    bool local, cloud, overrideCloud, want;
  };
  // With override, a local false replaces a cloud true; without it, a true on either side wins.
  for (const FlagCase& c : {FlagCase{false, true, false, true}, FlagCase{true, false, false, true},
                            FlagCase{false, true, true, false}, FlagCase{false, false, false, false}}) {
    auto* flag = record_.GetBoolSyncProp("tutorialCompleted");
    flag->Value = c.local;
    cloud("tutorialCompleted") = c.cloud;
    Recorder<bool> fired(flag->PropertyChanged());
    flag->Sync(*cloud_, c.overrideCloud);
    step();
    EXPECT_EQ(flag->Value, c.want);
    EXPECT_EQ(cloud("tutorialCompleted"), c.want);
    EXPECT_EQ(fired.values(), std::vector<bool>{c.want});
  }
}

TEST_F(MergeTest, ChangingAPropertyMergesAtOnceAndCannotGoBelowTheCloud) {
  auto* boosts = record_.GetLongSyncProp("totalBoostCount");
  boosts->Value = 4;
  Recorder<std::int64_t> fired(boosts->PropertyChanged());
  record_.IncreaseLong("totalBoostCount", 1);
  step();
  // One signal for the change itself and one for the merge that follows at once, both with 4 + 1 =
  // 5.
  EXPECT_EQ(fired.values(), (std::vector<std::int64_t>{5, 5}));
  EXPECT_EQ(cloud("totalBoostCount"), 5);

  cloud("totalBoostCount") = 12;
  fired.clear();
  // The local value first drops to 2 and is announced, then the merge lifts it back to the cloud's
  // 12. A set can therefore not lower a property below its cloud copy.
  record_.SetLongValue("totalBoostCount", 2);
  step();
  EXPECT_EQ(boosts->Value, 12);
  EXPECT_EQ(fired.values(), (std::vector<std::int64_t>{2, 12}));

  // Unregistered keys are ignored.
  record_.IncreaseLong("nope", 1);
  record_.SetLongValue("nope", 1);
  EXPECT_EQ(record_.GetPropChangedSignal("nope"), nullptr);
  // This key is registered, but as a flag, and the lookup covers integer properties only.
  EXPECT_EQ(record_.GetPropChangedSignal("tutorialCompleted"), nullptr);
}

TEST_F(MergeTest, SkinListsUniteLocalFirstAndAnnounceSkinsFoundOnlyInTheCloud) {
  record_.UnlockSkin("A");
  record_.UnlockSkin("B");
  record_.UnlockSkin("A");
  EXPECT_EQ(record_.UnlockedSkins.size(), 2);
  // Only C is new. A is already held, and the empty string, the number and the null are skipped
  // rather than failing the merge.
  cloud("UnlockedSkins") = ordered_json::array({"C", "A", "", 5, nullptr});
  Recorder<SkinUnlockData> found(PlayerProfile::UnlockedSkinsChanged);
  record_.SyncUnlockedSkins(false);
  step();
  EXPECT_EQ(record_.UnlockedSkins.items(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(found.values(), (std::vector<SkinUnlockData>{{"C", true}}));
  EXPECT_EQ(cloud("UnlockedSkins"), ordered_json::array({"A", "B", "C"}));

  cloud("UnlockedSkins") = ordered_json::array({"D"});
  // Overriding replaces the cloud list instead of uniting it: D is lost, the local list stays at
  // three and no skin is announced.
  record_.SyncUnlockedSkins(true);
  step();
  EXPECT_EQ(record_.UnlockedSkins.size(), 3);
  EXPECT_EQ(cloud("UnlockedSkins"), ordered_json::array({"A", "B", "C"}));
  EXPECT_EQ(found.count(), 1u);
}

TEST_F(MergeTest, UpgradeLevelsTakeTheHigherPerAbilityAndKeepLocalOnlyOnes) {
  record_.UpgradeLookup().set("speed", 2);
  record_.UpgradeLookup().set("boost", 1);
  // speed is behind the local 2, acceleration is new, and the text value is not a level, so it is
  // skipped and disappears from the cloud copy.
  cloud("UpgradeLookup") = {
      {"speed", 1}, {"acceleration", 3}, {"offlineEarning", (std::int64_t{1} << 32) + 5}, {"odd", "text"}};
  Recorder<SignalsFramework::Unit> changed(PlayerProfile::AbilitiesChanged);
  record_.SyncAbilityUpgrades(false);
  step();
  EXPECT_EQ(record_.GetUpgradeLevel("speed"), 2);
  EXPECT_EQ(record_.GetUpgradeLevel("acceleration"), 3);
  EXPECT_EQ(record_.GetUpgradeLevel("offlineEarning"), 5);  // the low 32 bits
  EXPECT_EQ(record_.GetUpgradeLevel("boost"), 1);
  // One signal covers the whole merge, although two abilities were raised.
  EXPECT_EQ(changed.count(), 1u);
  EXPECT_EQ(cloud("UpgradeLookup"),
            (ordered_json{{"speed", 2}, {"boost", 1}, {"acceleration", 3}, {"offlineEarning", 5}}));
  record_.SyncAbilityUpgrades(false);
  step();
  EXPECT_EQ(changed.count(), 1u) << "nothing new, no signal";

  Recorder<UnlockedAbilityData> upgraded(PlayerProfile::AbilityDataChanged);
  // A new record has no entry for speed, which counts as level 0, so one upgrade gives 1.
  PlayerProfileData fresh;
  fresh.UpgradeAbility("speed");
  step();
  EXPECT_EQ(fresh.GetUpgradeLevel("speed"), 1);
  EXPECT_EQ(upgraded.values(), (std::vector<UnlockedAbilityData>{{"speed", 1}}));
}

TEST_F(MergeTest, AFullMergeNeverLowersAValueOnEitherSide) {
  // Every numeric value of the record against a cloud copy that is ahead on some and behind on others.
  const std::int64_t local[] = {10, 50, 1, 100, 0, 7};
  const std::int64_t remote[] = {5, 80, 1, 0, 3, 9};
  const char* keys[] = {"HighScore",       "CurrentLevel",    "idealLaunches",
                        "perfectLaunches", "acroTricksCount", "highScoreBeatenCount"};
  record_.SetHighScore(local[0]);
  record_.SetCurrentLevel(local[1]);
  for (int i = 2; i < 6; i++) record_.GetLongSyncProp(keys[i])->Value = local[i];
  record_.UpgradeLookup().set("speed", 4);
  for (int i = 0; i < 6; i++) cloud(keys[i]) = remote[i];
  cloud("UpgradeLookup") = {{"speed", 2}, {"boost", 6}};
  record_.DoFullCloudSync(false);
  step();
  auto localOf = [&](int i) {
    if (i == 0) return record_.HighScore();
    if (i == 1) return record_.CurrentLevel();
    return record_.GetLongValue(keys[i]);
  };
  for (int i = 0; i < 6; i++) {
    SCOPED_TRACE(keys[i]);
    std::int64_t want = std::max(local[i], remote[i]);
    EXPECT_EQ(localOf(i), want);
    EXPECT_EQ(cloud(keys[i]), want);
  }
  EXPECT_EQ(record_.GetUpgradeLevel("speed"), 4);
  EXPECT_EQ(record_.GetUpgradeLevel("boost"), 6);
  // Currencies stay local.
  EXPECT_FALSE(cloud_->cloud().contains("SoftCurrency"));
  EXPECT_FALSE(cloud_->cloud().contains("HardCurrency"));
}

}  // namespace
}  // namespace PlayerControl
