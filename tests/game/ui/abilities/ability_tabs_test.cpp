/*
 * Drives the ability tabs of the menu's bottom panel: a test presses objects by their scene path,
 * steps frames and reads back labels, active objects and the player's profile. The selected tab
 * decides what the information view shows, and its two buttons either spend soft currency or ask
 * for a rewarded video, whose watched and closed events the tests fire themselves. The active tab,
 * the offer and the profile carry over between the cases of a test, so their order matters. Many
 * changes take effect on a later frame, hence the steps before the checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/ads/admob_manager.h"
#include "game/pickups/free_ability_generator.h"
#include "game/run/run_links.h"
#include "game/ui/abilities/ability.h"
#include "game/ui/abilities/ability_button.h"
#include "game/ui/abilities/boost_reward_pop_up.h"
#include "game/ui/abilities/purchase_btn.h"
#include "game/ui/abilities/upgrade_button.h"
#include "game/ui/header/notification_controller.h"
#include "game/ui/screens/bottom_panel.h"
#include "game/ui/screens/branding_screen.h"
#include "game/ui/screens/gui_manager.h"
#include "tests/game/ui/screens/menu_fixture.h"
#include "tests/support/shipped_settings.h"

namespace Abilities {
namespace {

using PlayerControl::PlayerProfile;
using UI::BottomPanel;

// Ends in a slash so that a tab's id can be appended; the two button paths take a child such as
// "/Level" instead.
constexpr const char* kTabs = "Screens/BrandingScreen/BottomPanel/Tabs/";
constexpr const char* kBuySoft = "Screens/BrandingScreen/BottomPanel/Info/BuySoft";
constexpr const char* kBuyVideo = "Screens/BrandingScreen/BottomPanel/Info/BuyVideo";
constexpr const char* kCollect = "BoostRewardPopUp/Root/Panel/Collect";

class AbilityTabsTest : public UI::testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    make("AdmobManager")->addComponent<AdmobManager>();
    step();
    step();  // the default tab selects itself after its first frame
  }
  // Availability is reported through the ad SDK's callback rather than set on the manager, so the
  // path from the SDK to the buttons is tested too.
  void setVideo(bool available) {
    KovixSDK::Kovix::Instance()->DispatchCallback(available ? "AdAvailable" : "AdNotAvailable", "RewardVideo");
    step();
  }
  AbilityButton* tab(const std::string& id) { return object(kTabs + id)->getComponent<AbilityButton>(); }
  BottomPanel& panel() { return *UI::GUIManager::Instance()->BrandingScreen->_bottomPanel; }
  std::string label(const std::string& path) { return object(path)->getComponent<zk::ui::Label>()->text(); }
  PurchaseBtn* buy(const char* path) { return object(path)->getComponent<PurchaseBtn>(); }
  // Adds the difference, which is negative when the balance has to go down: from 200 to 50 it adds
  // -150.
  void setBalance(int64_t amount) {
    PlayerProfile::AddSoftCurrency(amount - PlayerProfile::SoftCurrency());
    step();
  }
  // Levels only go up: an ability already at or above the wanted level is left as it is.
  void setLevel(const std::string& id, int level) {
    while (PlayerProfile::GetUpgradeLevel(id) < level) PlayerProfile::UpgradeAbility(id);
    step();
  }

  zk::testing::ShippedSettings settings;  // assigned before the menu is built
};

TEST_F(AbilityTabsTest, OfTwoTabSwitchesInOneFrameOnlyTheFirstHappensUnlessForced) {
  struct Case {
    const char* first;
    const char* second;
    bool forced;
    const char* selected;
  } const cases[] = {
      {"acceleration", "offlineEarning", false, "acceleration"},
      {"boost", "speed", false, "boost"},
      {"offlineEarning", "acceleration", true, "acceleration"},
  };
  for (const Case& c : cases) {
    // Both calls fall into one frame. The first selects its tab, and the second is dropped unless
    // it is forced.
    tab(c.first)->UpdateInfo(false);
    tab(c.second)->UpdateInfo(c.forced);
    EXPECT_EQ(BottomPanel::ActiveTab, tab(c.selected)) << c.first << " then " << c.second;
    step();
    EXPECT_EQ(BottomPanel::ActiveTab, tab(c.selected));
    // The guard lasts one frame: a player's press in the next one selects.
    press(std::string(kTabs) + c.second);
    EXPECT_EQ(BottomPanel::ActiveTab, tab(c.second)) << "next frame, " << c.second;
    // Moves on a frame, so the next case's first switch does not meet the guard that this press
    // sets.
    step();
  }
}

TEST_F(AbilityTabsTest, SelectingATabResetsTheOthersAndFillsTheInformationView) {
  struct Case {
    const char* id;
    int level;
    float percent;  // under the ability's percentage key
    const char* description;
    const char* buttonLevel;  // on the soft-currency button; empty when the video button shows
  } const cases[] = {
      {"speed", 2, 2.5f, "+7.5% start speed", "LVL 3"},
      {"acceleration", 0, 5, "+5% acceleration", "LVL 1"},
      {"offlineEarning", 1, 0.1f, "+0.2% offline earning", "LVL 2"},
      {"boost", 0, 0, "+3 gears", ""},
  };
  settings.local("boostCount").IntValue = 3;
  for (const Case& c : cases) {
    AbilityButton* t = tab(c.id);
    // The boost has no percentage or level to set; its text comes from boostCount.
    if (!t->IsBoost()) {
      settings.local(t->AbilityData.UpgradePercentId).FloatValue = c.percent;
      setLevel(c.id, c.level);
    }
    press(std::string(kTabs) + c.id);
    stepSeconds(0.2f);  // the others reset on the next pass; the scales settle
    EXPECT_EQ(BottomPanel::ActiveTab, t);
    // The text gives the effect of the next level, percentage x (level + 1): 2.5 at level 2 gives
    // 7.5, and 0.1 at level 1 gives 0.2.
    EXPECT_EQ(panel().Ability->Desription(), c.description) << c.id;
    EXPECT_EQ(panel().Ability->Name(), t->AbilityData.Name);
    // The boost is the one case without a soft-currency price: it shows the video button even
    // though this test reports no video as available.
    const bool video = !*c.buttonLevel;
    EXPECT_EQ(object(kBuySoft)->activeSelf(), !video) << c.id;
    EXPECT_EQ(object(kBuyVideo)->activeSelf(), video) << c.id;
    if (!video) {
      EXPECT_EQ(label(std::string(kBuySoft) + "/Level"), c.buttonLevel) << c.id;
    }
    // A tab that missed its reset would still be at targetScale, so the unselected ones are
    // checked as well as the pressed one.
    for (AbilityButton* other : panel()._abilityButtonList)
      EXPECT_FLOAT_EQ(other->transform().localScale().x, other == t ? other->targetScale : other->sourceScale)
          << c.id << ": " << other->AbilityData.Id;
  }
}

// The tabs' badges read the real tabs: an unselected tab shows one when the balance covers its price, the
// boost whenever it is not the selected tab, and a press clears the pressed tab's badge.
TEST_F(AbilityTabsTest, TabBadgesFollowTheSelectionAndTheBalance) {
  auto badge = [&](const char* id) {
    return object(std::string(kTabs) + id + "/Badge")->getComponent<UI::NotificationSign>()->IsShown();
  };
  struct Case {
    const char* press;  // a tab pressed first; empty: none
    int64_t balance;
    bool boost, speed, acceleration, offlineEarning;
  } const cases[] = {
      {"speed", 120, true, false, true, false},  // the offline earning costs 150
      {"speed", 200, true, false, true, true},
      {"acceleration", 200, true, true, false, true},
      {"boost", 50, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    // The balance comes before the press, so the press has to clear a badge that the balance may
    // have raised: at 200 the speed tab is affordable, yet shows none once selected.
    setBalance(c.balance);
    press(std::string(kTabs) + c.press);
    step();
    EXPECT_EQ(badge("boost"), c.boost);
    EXPECT_EQ(badge("speed"), c.speed);
    EXPECT_EQ(badge("acceleration"), c.acceleration);
    EXPECT_EQ(badge("offlineEarning"), c.offlineEarning);
  }
}

TEST_F(AbilityTabsTest, APurchaseSpendsThePriceAndRaisesTheLevelOnlyWhenTheBalanceCoversIt) {
  struct Case {
    const char* id;  // each at level 0
    int64_t balance;
    int64_t price;
    int64_t nextPrice;
  } const cases[] = {
      {"speed", 100, 100, 150},            // exactly the price: bought, nothing left
      {"acceleration", 99, 100, 150},      // one short: refused
      {"offlineEarning", 1000, 150, 240},  // its own start price and multiplier
  };
  for (const Case& c : cases) {
    const bool bought = c.balance >= c.price;
    const std::string tabPath = std::string(kTabs) + c.id;
    press(tabPath);
    setBalance(c.balance);
    EXPECT_EQ(buy(kBuySoft)->Enabled(), bought) << c.id;
    press(kBuySoft);
    // The button is disabled here, so the press above does not show whether the handler itself
    // checks the balance. Calling it directly does: it must neither spend nor raise the level.
    if (!bought)
      object(kBuySoft)->getComponent<UI::UpgradeButton>()->HandleForCurrency();  // a click that still arrives
    step();
    const int level = bought ? 1 : 0;
    // The price shown is that of the next level: 100 x 1.5 = 150 for speed once bought, 150 x 1.6
    // = 240 for the offline earning, and still 100 for the refused acceleration.
    const std::string price = std::to_string(bought ? c.nextPrice : c.price);
    EXPECT_EQ(PlayerProfile::GetUpgradeLevel(c.id), level) << c.id;
    EXPECT_EQ(PlayerProfile::SoftCurrency(), c.balance - (bought ? c.price : 0)) << c.id;
    EXPECT_EQ(label(tabPath + "/Level"), "LVL " + std::to_string(level)) << c.id;
    EXPECT_EQ(label(tabPath + "/Price/Amount"), price) << c.id;
    EXPECT_EQ(label(std::string(kBuySoft) + "/Price"), price) << c.id;
    // The button names the level it sells, one above the level that the tab shows.
    EXPECT_EQ(label(std::string(kBuySoft) + "/Level"), "LVL " + std::to_string(level + 1)) << c.id;
    // Checked again after the purchase: speed has 0 left against 150 and is disabled, while the
    // offline earning has 850 left against 240 and stays enabled.
    EXPECT_EQ(buy(kBuySoft)->Enabled(), PlayerProfile::SoftCurrency() >= std::stoll(price)) << c.id;
  }
}

TEST_F(AbilityTabsTest, TheVideoButtonShowsOnlyForTheOfferedAbilityWithAVideoAndNoTutorial) {
  struct Case {
    const char* offered;  // empty: no offer
    bool video;
    bool tutorial;
    bool videoButton;
  } const cases[] = {
      {"speed", true, false, true},         {"speed", false, false, false}, {"speed", true, true, false},
      {"acceleration", true, false, false}, {"", true, false, false},
  };
  for (const Case& c : cases) {
    // The offer is static and would otherwise carry over from the case before; the last case needs
    // none.
    FreeAbilityGenerator::GeneratedReward.reset();
    if (*c.offered) FreeAbilityGenerator::GeneratedReward = tab(c.offered)->AbilityData;
    // The flag is copied into the function, which is kept in RunLinks and must not refer to this
    // loop's case.
    PlayerControl::RunLinks::get().tutorialRunning = [t = c.tutorial] { return t; };
    setVideo(c.video);
    // Forced, so that the one-frame guard cannot drop it and the view is filled for this case's
    // offer and video.
    tab("speed")->UpdateInfo(true);
    step();
    EXPECT_EQ(object(kBuyVideo)->activeSelf(), c.videoButton) << c.offered << c.video << c.tutorial;
    EXPECT_EQ(object(kBuySoft)->activeSelf(), !c.videoButton) << c.offered << c.video << c.tutorial;
    if (c.videoButton) {
      EXPECT_EQ(label(std::string(kBuyVideo) + "/Level"), "LVL 1");
      EXPECT_TRUE(buy(kBuyVideo)->Enabled());
      setVideo(false);
      EXPECT_FALSE(buy(kBuyVideo)->Enabled()) << "the video button follows availability";
    }
  }
}

TEST_F(AbilityTabsTest, AWatchedVideoGivesTheOfferedAbilityOneLevelOrOpensTheBoostPopup) {
  setVideo(true);
  int shows = 0;
  AdmobManager::ShowRewardedVideo.Subscribe([&] { shows++; }).addTo(menu.gui);
  FreeAbilityGenerator::GeneratedReward = tab("acceleration")->AbilityData;
  press(std::string(kTabs) + "acceleration");
  press(kBuyVideo);
  // The press only requests the video. The level is paid when the watched event fires, here by the
  // test in place of the ad.
  EXPECT_EQ(shows, 1);
  AdmobManager::RewardedVideoWatched.Fire();
  step(2);
  EXPECT_EQ(PlayerProfile::GetUpgradeLevel("acceleration"), 1);
  EXPECT_FALSE(FreeAbilityGenerator::GeneratedReward);
  EXPECT_TRUE(object(kBuySoft)->activeSelf()) << "the offer ended";
  // Redeemed while another tab is selected: that ability's own tab shows its new level and price.
  FreeAbilityGenerator::GeneratedReward = tab("offlineEarning")->AbilityData;
  FreeAbilityGenerator::RedeemAbility();
  step(2);
  EXPECT_EQ(PlayerProfile::GetUpgradeLevel("offlineEarning"), 1);
  EXPECT_EQ(label(std::string(kTabs) + "offlineEarning/Level"), "LVL 1");
  EXPECT_EQ(label(std::string(kTabs) + "offlineEarning/Price/Amount"), "240");

  int popups = 0;
  UI::BoostRewardPopUp::Show.Subscribe([&] { popups++; }).addTo(menu.gui);
  press(std::string(kTabs) + "boost");
  press(kBuyVideo);
  press(kBuyVideo);  // the first request's listener is replaced, so one video pays once
  AdmobManager::RewardedVideoWatched.Fire();
  step(2);
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(object("BoostRewardPopUp/Root")->activeSelf());
  // Acceleration and the offline earning keep the one level given above; the boost is paid through
  // its popup and gains no level.
  for (const char* id : {"speed", "acceleration", "offlineEarning", "boost"})
    EXPECT_EQ(PlayerProfile::GetUpgradeLevel(id), std::string(id) == "speed" || std::string(id) == "boost" ? 0 : 1)
        << id;
}

// A dismissed video ends the button's wait, so the next video watched, here or anywhere else, does not pay it.
TEST_F(AbilityTabsTest, ADismissedVideoPaysTheButtonNothingThenOrWithTheNextVideoWatched) {
  setVideo(true);
  int popups = 0;
  UI::BoostRewardPopUp::Show.Subscribe([&] { popups++; }).addTo(menu.gui);
  FreeAbilityGenerator::GeneratedReward = tab("acceleration")->AbilityData;
  for (const char* id : {"boost", "acceleration"}) {
    SCOPED_TRACE(id);
    press(std::string(kTabs) + id);
    press(kBuyVideo);
    // Closing without watching has to drop the wait. If it stayed, the watched event below would
    // open the popup or raise the acceleration.
    AdmobManager::RewardedVideoClosed.Fire();
    step(2);
    AdmobManager::RewardedVideoWatched.Fire();  // someone else's video
    step(2);
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(PlayerProfile::GetUpgradeLevel("acceleration"), 0);
    EXPECT_TRUE(FreeAbilityGenerator::GeneratedReward) << "the offer still stands";
  }
  // The next request waits afresh and is paid once.
  press(kBuyVideo);
  AdmobManager::RewardedVideoWatched.Fire();
  step(2);
  // Exactly 1: the acceleration tab was still selected with its offer standing, and the dismissed
  // requests add nothing to this one.
  EXPECT_EQ(PlayerProfile::GetUpgradeLevel("acceleration"), 1);
}

TEST_F(AbilityTabsTest, CollectingTheBoostFiresOnceAndHidesItsTabUntilTheNextReset) {
  settings.local("boostCount").IntValue = 3;
  int boosts = 0;
  FreeAbilityGenerator::GetBoost.Subscribe([&](AbilityButton* const&) { boosts++; }).addTo(menu.gui);
  press(std::string(kTabs) + "boost");
  UI::BoostRewardPopUp::Show.Fire();
  step(2);
  EXPECT_EQ(label("BoostRewardPopUp/Root/Panel/Count"), "+3 to boost");
  // The tab hides once the popup has opened, before anything is collected.
  EXPECT_FALSE(object(std::string(kTabs) + "boost")->activeSelf());
  EXPECT_EQ(BottomPanel::ActiveTab, tab("speed")) << "the default tab takes over";
  press(kCollect);
  step();
  EXPECT_EQ(boosts, 1);
  EXPECT_FALSE(object("BoostRewardPopUp/Root")->activeSelf());
  // Lets a second pass to show that the hidden tab does not return by itself and the boost does
  // not fire again.
  stepSeconds(1);
  EXPECT_FALSE(object(std::string(kTabs) + "boost")->activeSelf()) << "hidden until the next reset";
  EXPECT_EQ(boosts, 1);
  // What every run reset does: the boost tab comes back selected.
  UI::GUIManager::Instance()->ShowAbilityButton(AbilityType::Boost);
  step();
  EXPECT_TRUE(object(std::string(kTabs) + "boost")->activeSelf());
  EXPECT_EQ(BottomPanel::ActiveTab, tab("boost"));
}

}  // namespace
}  // namespace Abilities
