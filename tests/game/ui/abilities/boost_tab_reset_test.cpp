/*
 * Drives the built game scene by presses, video signals and run resets, then checks what became of
 * the boost tab, the popup and the offered ability. The set-up starts a profile and loads the
 * scene over it; each test then acts on that one world and steps it, because presses and
 * animations need frames before their result can be read. Two tests go through the screen by
 * object path, as a player does, while the other two call the panel and its buttons directly.
 * GameManager's reset is the event they share: it starts an offer, brings the boost tab back and
 * selects it.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_path.h"
#include "engine/ui/ui_press.h"
#include "game/ads/admob_manager.h"
#include "game/content/game_scene.h"
#include "game/pickups/free_ability_generator.h"
#include "game/profile/player_profile.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "game/ui/abilities/ability_button.h"
#include "game/ui/screens/bottom_panel.h"
#include "game/ui/screens/branding_screen.h"
#include "tests/game/profile/profile_fixture.h"
#include "tests/support/shipped_settings.h"

namespace {

// The game scene as the app builds it, over a started profile: its run reset is what brings a collected boost back.
class BoostTabResetTest : public PlayerControl::testing::ProfileFixture {
 protected:
  // The profile gets a frame of its own before the scene is added. The scene loads asynchronously,
  // so frames are stepped before a test may look for its objects.
  void SetUp() override {
    ProfileFixture::SetUp();
    makeProfile();
    step();
    TimeManagement::CustomTime::Init();
    int scene = world().addScene({"Game", [](zk::World& w) { zarnok::buildGameScene(w, {}); }});
    world().loadSceneAsync(scene);
    step(3);
  }

  // A player's press on the object at `path`; false (with the reason) when it cannot be pressed.
  ::testing::AssertionResult press(const std::string& path) {
    // The tap is fed as input at a screen point, not as a call on the button, so nothing is fed
    // unless the object is found and can be pressed. The step lets the world handle the tap before
    // the caller checks its effect.
    zk::ui::CanvasSystem& ui = world().system<zk::ui::CanvasSystem>();
    zk::ui::UiLookup found = zk::ui::findUiObject(ui, path);
    if (!found) return ::testing::AssertionFailure() << path << " is not on screen";
    zk::ui::UiPress p = zk::ui::pressOf(ui, found.object);
    if (!p) return ::testing::AssertionFailure() << path << ": " << p.refusal;
    world().input().feedTap(*p.screen);
    step();
    return ::testing::AssertionSuccess();
  }
  bool shown(const std::string& path) {
    return zk::ui::findUiObject(world().system<zk::ui::CanvasSystem>(), path).status == zk::ui::UiLookup::Status::Found;
  }

  // Ends in a slash so that a tab's name, which is also its ability's id, can be appended.
  static constexpr const char* kTabs = "MainMenu/Screens/BrandingScreen/BottomPanel/Tabs/";
  static constexpr const char* kBuyVideo = "MainMenu/Screens/BrandingScreen/BottomPanel/Info/BuyVideo";
  static constexpr const char* kCollect = "MainMenu/BoostRewardPopUp/Root/Panel/Collect";
  zk::testing::ShippedSettings settings;  // the tabs are made from them
};

// Driven by the video signals, as the rewarded-video service would.
TEST_F(BoostTabResetTest, TheBoostVideoOpensThePopupWhoseCollectBoostsTheNextRunOnce) {
  auto* listener = make("listener")->addComponent<zk::Component>();
  int requests = 0, boosts = 0, received = 0;
  AdmobManager::ShowRewardedVideo.Subscribe([&] { requests++; }).addTo(listener);
  Abilities::FreeAbilityGenerator::GetBoost.Subscribe([&](Abilities::AbilityButton* const&) { boosts++; })
      .addTo(listener);
  PlayerControl::Vehicle::BoostReceived.Subscribe([&] { received++; }).addTo(listener);
  // Set before the tab is opened, since the press on the video button below relies on a video
  // being available.
  AdmobManager::SetVideoAvailable(true);
  stepSeconds(1);
  ASSERT_TRUE(press(std::string(kTabs) + "boost"));
  ASSERT_TRUE(press(kBuyVideo));
  EXPECT_EQ(requests, 1);
  // The press raised just the request counted above; the reward waits for this signal. The tab is
  // already hidden before Collect is pressed.
  AdmobManager::RewardedVideoWatched.Fire();
  stepSeconds(0.5f);
  EXPECT_FALSE(shown(std::string(kTabs) + "boost"));
  ASSERT_TRUE(press(kCollect));
  stepSeconds(0.5f);
  EXPECT_EQ(boosts, 1);
  EXPECT_EQ(received, 1) << "the next run's gearbox has it";
  EXPECT_FALSE(press(kCollect)) << "collected once, the popup is gone";
  EXPECT_FALSE(shown(std::string(kTabs) + "boost")) << "hidden until the next reset";
  PlayerControl::GameManager::Instance()->Reset();
  step();
  EXPECT_TRUE(shown(std::string(kTabs) + "boost"));
  // Still 1: the reset returns the tab without granting a second boost.
  EXPECT_EQ(boosts, 1);
}

TEST_F(BoostTabResetTest, TheFreeOfferVideoRaisesTheOfferedAbilityOneLevelWhateverTabIsSelectedAtItsEnd) {
  using PlayerControl::PlayerProfile;
  // Must be set before the reset below, which is where the offer starts.
  settings.local("freeAbilityAfterThrow").IntValue = 1;
  AdmobManager::SetVideoAvailable(true);
  PlayerControl::GameManager::Instance()->Reset();  // this reset starts an offer
  stepSeconds(1);
  ASSERT_TRUE(Abilities::FreeAbilityGenerator::GeneratedReward);
  // A copy, because GeneratedReward is empty by the end while the level checks still need the id.
  const std::string offered = Abilities::FreeAbilityGenerator::GeneratedReward->Id;
  const std::string other = offered == "speed" ? "acceleration" : "speed";
  ASSERT_TRUE(press(kTabs + offered));
  ASSERT_TRUE(shown(kBuyVideo)) << "the offered tab shows the video button";
  ASSERT_TRUE(press(kBuyVideo));
  // Leaves the offered tab while the video is still running, so a reward tied to the selected tab
  // would raise the wrong ability.
  ASSERT_TRUE(press(kTabs + other));
  AdmobManager::RewardedVideoWatched.Fire();
  stepSeconds(0.5f);
  // With "speed" offered the expected levels are 1, 0 and 0.
  for (const char* id : {"speed", "acceleration", "offlineEarning"})
    EXPECT_EQ(PlayerProfile::GetUpgradeLevel(id), id == offered ? 1 : 0) << id;
  EXPECT_FALSE(Abilities::FreeAbilityGenerator::GeneratedReward) << "the offer ended";
}

TEST_F(BoostTabResetTest, EveryRunResetShowsTheBoostTabAgainAndSelectsIt) {
  UI::BottomPanel* panel = UI::BrandingScreen::Instance()->_bottomPanel;
  Abilities::AbilityButton* boost = panel->GetAbilityButtonByAbilityType(Abilities::AbilityType::Boost);
  ASSERT_NE(boost, nullptr);
  boost->Hide();  // as collecting a boost does
  panel->UpdateInfoForDefaultTab();
  step();
  // Confirms that the hide took effect; otherwise the check after the reset would pass on a tab
  // that had never gone.
  ASSERT_FALSE(boost->gameObject()->activeSelf());
  PlayerControl::GameManager::Instance()->Reset();
  step();
  EXPECT_TRUE(boost->gameObject()->activeSelf());
  EXPECT_EQ(UI::BottomPanel::ActiveTab, boost);
}

TEST_F(BoostTabResetTest, TheTabsAreOffDuringTheRideAndAResetThenLeavesOnlyTheBoostSelected) {
  UI::BrandingScreen* menu = UI::BrandingScreen::Instance();
  UI::BottomPanel* panel = menu->_bottomPanel;
  Abilities::AbilityButton* boost = panel->GetAbilityButtonByAbilityType(Abilities::AbilityType::Boost);
  Abilities::AbilityButton* speed = panel->GetAbilityButtonByAbilityType(Abilities::AbilityType::Speed);
  ASSERT_NE(speed, nullptr);
  // Selects another tab first, so the reset has a selection to undo.
  speed->UpdateInfo(true);
  menu->Hide();
  stepSeconds(0.5f);
  EXPECT_FALSE(speed->gameObject()->activeInHierarchy()) << "slid out, the tabs are not laid out";
  // The reset comes while the menu is hidden, so the selection must be right when the tabs return.
  PlayerControl::GameManager::Instance()->Reset();
  step();
  menu->Show();
  stepSeconds(0.5f);
  EXPECT_TRUE(speed->gameObject()->activeInHierarchy());
  EXPECT_EQ(UI::BottomPanel::ActiveTab, boost);
  // The sizes are checked as well as ActiveTab: the boost must stand at its enlarged end and speed
  // back at its starting scale.
  EXPECT_FLOAT_EQ(boost->transform().localScale().x, boost->targetScale);
  EXPECT_FLOAT_EQ(speed->transform().localScale().x, speed->sourceScale) << "the tab selected before the run resets";
}

}  // namespace
