#include <gtest/gtest.h>

#include <set>

#include "game/core/skin_screen_signals.h"
#include "game/settings/game_settings.h"
#include "game/skins/skin_purchase.h"
#include "game/skins/skin_unlocker.h"
#include "tests/game/skins/skins_fixture.h"

namespace Skins {
namespace {

using PlayerControl::PlayerProfile;
using PlayerControl::SkinUnlockData;
using PlayerControl::testing::Recorder;

class SkinUnlockerTest : public testing::SkinsFixture {
 protected:
  SkinUnlocker* startUnlocker(int64_t best, float delay = 1) {
    if (best > 0) PlayerProfile::NewScore.Fire(best);
    step();
    game._skinUnlockerCheckDelay = delay;
    world().beginBatch();
    unlocker = make("SkinUnlocker")->addComponent<SkinUnlocker>();
    unlocker->_gameSettings = &game;
    world().endBatch();
    return unlocker;
  }
  std::vector<std::string> skinUnlockEvents() {
    std::vector<std::string> out;
    for (const std::string& e : tracked())
      if (e.find("skinUnlock") != std::string::npos) out.push_back(e);
    return out;
  }

  RuntimeSettings::GameSettings game;
  SkinUnlocker* unlocker = nullptr;
};

// Distance skins at 0 (available from the start), 500 and 2000 and a best of 0: the first check unlocks the 0 skin
// silently and selects it; the first rider is selected without tracking. A new best of 600 then unlocks the 500
// skin with tracking and the popup signal, and the 2000 skin stays locked.
TEST_F(SkinUnlockerTest, TheFirstCheckIsSilentAndANewBestAnnouncesWhatItReached) {
  Recorder<SkinUnlockData> announced(SkinUnlocker::NewSkinUnlockedByScore);
  Recorder<SignalsFramework::Unit> lockedChanged(SkinUnlocker::LockedSkinsChanged);
  startUnlocker(0);
  step();
  EXPECT_EQ(PlayerProfile::UnlockedSkins(), std::vector<std::string>{"zero"});
  EXPECT_EQ(PlayerProfile::CurrentSkin(), "zero");
  EXPECT_EQ(PlayerProfile::CurrentCharacter(), "boy");
  EXPECT_EQ(announced.count(), 0u);
  EXPECT_EQ(lockedChanged.count(), 2u) << "the set filled, then the 0 skin left it";
  const auto events = tracked();
  for (const std::string& e : events) {
    EXPECT_EQ(e.find("skinUnlock"), std::string::npos) << e;
    EXPECT_EQ(e.find("maleSkin"), std::string::npos) << e;
  }
  std::vector<std::string> locked;
  for (const Skin* s : SkinUnlocker::LockedSkins()) locked.push_back(s->_id);
  EXPECT_EQ(locked, (std::vector<std::string>{"d500", "d2000"})) << "distance skins only";

  lockedChanged.clear();
  PlayerProfile::NewScore.Fire(600);
  step(3);
  EXPECT_EQ(announced.values(), (std::vector<SkinUnlockData>{{"d500", false}}));
  EXPECT_EQ(lockedChanged.count(), 1u);
  EXPECT_EQ(skinUnlockEvents().size(), 1u);
  EXPECT_TRUE(PlayerProfile::HasUnlockedSkin("d500"));
  EXPECT_FALSE(PlayerProfile::HasUnlockedSkin("d2000"));
  EXPECT_EQ(PlayerProfile::CurrentSkin(), "zero") << "a selection is kept";

  PlayerProfile::NewScore.Fire(5000);  // two skins with one new best: one announcement each, in catalogue order
  step(3);
  EXPECT_EQ(announced.values(), (std::vector<SkinUnlockData>{{"d500", false}, {"d2000", false}}));
}

// The periodic check and a lowered remote value unlock silently: no tracking, no popup signal.
TEST_F(SkinUnlockerTest, ThePeriodicCheckUnlocksSilentlyWhatALoweredRemoteValueBringsInReach) {
  Recorder<SkinUnlockData> announced(SkinUnlocker::NewSkinUnlockedByScore);
  startUnlocker(600, 2);
  step();
  skinUnlockEvents();
  ASSERT_TRUE(PlayerProfile::HasUnlockedSkin("d500")) << "reached before: unlocked at start";
  remote["d2000_Value"] = "550";
  stepSeconds(1.5f);
  EXPECT_FALSE(PlayerProfile::HasUnlockedSkin("d2000")) << "the next check is due after the delay";
  stepSeconds(1);
  EXPECT_TRUE(PlayerProfile::HasUnlockedSkin("d2000"));
  EXPECT_EQ(announced.count(), 0u);
  EXPECT_TRUE(skinUnlockEvents().empty());
}

// Until the settings hold the skins' keys (their defaults are pushed a few frames into the start-up), the local
// values answer: a missing key read as 0 would unlock every distance skin at the first check.
TEST_F(SkinUnlockerTest, BeforeTheSettingsHoldTheKeysTheLocalValuesAnswer) {
  settings.LocalLookup.clear();
  logs_.clear();
  const Skin& d500 = *SkinLookup::GetSkinById("d500");
  EXPECT_EQ(d500.ValueToUnlock(), 500);
  EXPECT_EQ(d500.UnlockType(), SkinUnlockType::Distance);
  startUnlocker(0);
  step();
  EXPECT_EQ(PlayerProfile::UnlockedSkins(), std::vector<std::string>{"zero"});
  EXPECT_FALSE(logs_.contains("not defined"));
}

TEST_F(SkinUnlockerTest, ACheckDelayNotAboveZeroIsRefusedForTheDefault) {
  for (float delay : {0.0f, -3.0f}) {
    SCOPED_TRACE(delay);
    game._skinUnlockerCheckDelay = delay;
    SkinUnlocker probe;
    probe._gameSettings = &game;
    EXPECT_EQ(probe.CheckDelay(), SkinUnlocker::kDefaultCheckDelay);
    EXPECT_EQ(probe.CheckDelay(), SkinUnlocker::kDefaultCheckDelay);
  }
  EXPECT_EQ(logs_.count("SkinUnlockerCheckDelay is 0, but must be above 0; checking every 1 s"), 1u);
  EXPECT_EQ(logs_.count("SkinUnlockerCheckDelay is -3, but must be above 0; checking every 1 s"), 1u);
}

TEST_F(SkinUnlockerTest, AGemSkinIsBoughtOnlyWhenTheBalanceCoversItsPrice) {
  struct Case {
    int64_t balance;
    PurchaseResult result;
    int64_t left;
  };
  const Case cases[] = {{49, PurchaseResult::NotEnoughCurrency, 49}, {50, PurchaseResult::Bought, 0}};
  const Skin& gem = *SkinLookup::GetSkinById("gem50");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    PlayerProfile::AddHardCurrency(c.balance - PlayerProfile::HardCurrency());
    Recorder<SignalsFramework::Unit> purchased(UI::Skins::SkinsScreenSignals::SkinPurchased);
    tracked();
    EXPECT_EQ(TryPurchase(gem), c.result);
    step();
    const bool bought = c.result == PurchaseResult::Bought;
    EXPECT_EQ(PlayerProfile::HardCurrency(), c.left);
    EXPECT_EQ(PlayerProfile::HasUnlockedSkin("gem50"), bought);
    EXPECT_EQ(PlayerProfile::CurrentSkin() == "gem50", bought);
    EXPECT_EQ(purchased.count(), bought ? 1u : 0u);
    EXPECT_EQ(skinUnlockEvents().size(), bought ? 1u : 0u);
  }
  EXPECT_EQ(TryPurchase(gem), PurchaseResult::NotForSale) << "owned already";
  EXPECT_EQ(TryPurchase(*SkinLookup::GetSkinById("d500")), PurchaseResult::NotForSale);
}

TEST_F(SkinUnlockerTest, TheBadgeCountsAGemSkinAsLockedUntilItIsUnlocked) {
  startUnlocker(0);
  step();
  EXPECT_TRUE(SkinUnlocker::LockedSkins().size() == 2u) << "the unlocker's set never holds gem skins";
  EXPECT_EQ(LockedHardCurrencyPrices(), std::vector<int64_t>{50});
  remote["gem50_Value"] = "30";
  EXPECT_EQ(LockedHardCurrencyPrices(), std::vector<int64_t>{30}) << "the live price";
  PlayerProfile::UnlockSkin("gem50", false);
  EXPECT_TRUE(LockedHardCurrencyPrices().empty());
}

// The random pool: the included skins and the unlocked ones, never the randomiser; the drawn skin is stored and
// shown until the next reset draws again.
TEST_F(SkinUnlockerTest, TheRandomPoolHoldsIncludedAndUnlockedSkinsOnly) {
  struct Case {
    std::vector<std::string> unlocked;
    std::set<std::string> pool;
  };
  const Case cases[] = {{{}, {"ring"}}, {{"d500"}, {"ring", "d500"}}, {{"d500", "gem50"}, {"ring", "d500", "gem50"}}};
  for (const Case& c : cases) {
    for (const std::string& id : c.unlocked) PlayerProfile::UnlockSkin(id, false);
    std::set<std::string> drawn;
    for (int i = 0; i < 200; i++) drawn.insert(SkinLookup::GetRandomSkin()->_id);
    EXPECT_EQ(drawn, c.pool);
  }
  remote["ring_SkinUnlockType"] = "0";  // made a distance skin remotely: no longer owned
  std::set<std::string> drawn;
  for (int i = 0; i < 200; i++) drawn.insert(SkinLookup::GetRandomSkin()->_id);
  EXPECT_EQ(drawn, (std::set<std::string>{"d500", "gem50"}));
}

}  // namespace
}  // namespace Skins
