#include <gtest/gtest.h>

#include "game/content/game_scene.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/ui/abilities/ability_button.h"
#include "game/ui/screens/bottom_panel.h"
#include "game/ui/screens/branding_screen.h"
#include "tests/support/shipped_settings.h"
#include "tests/support/world_fixture.h"

namespace {

// The game scene as the app builds it: its run reset is what brings a collected boost back.
class BoostTabResetTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    TimeManagement::CustomTime::Init();
    int scene = world().addScene({"Game", [](zk::World& w) { zarnok::buildGameScene(w, {}); }});
    world().loadSceneAsync(scene);
    step(3);
  }

  zk::testing::ShippedSettings settings;  // the tabs are made from them
};

TEST_F(BoostTabResetTest, EveryRunResetShowsTheBoostTabAgainAndSelectsIt) {
  UI::BottomPanel* panel = UI::BrandingScreen::Instance()->_bottomPanel;
  Abilities::AbilityButton* boost = panel->GetAbilityButtonByAbilityType(Abilities::AbilityType::Boost);
  ASSERT_NE(boost, nullptr);
  boost->Hide();  // as collecting a boost does
  panel->UpdateInfoForDefaultTab();
  step();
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
  speed->UpdateInfo(true);
  menu->Hide();
  stepSeconds(0.5f);
  EXPECT_FALSE(speed->gameObject()->activeInHierarchy()) << "slid out, the tabs are not laid out";
  PlayerControl::GameManager::Instance()->Reset();
  step();
  menu->Show();
  stepSeconds(0.5f);
  EXPECT_TRUE(speed->gameObject()->activeInHierarchy());
  EXPECT_EQ(UI::BottomPanel::ActiveTab, boost);
  EXPECT_FLOAT_EQ(boost->transform().localScale().x, boost->targetScale);
  EXPECT_FLOAT_EQ(speed->transform().localScale().x, speed->sourceScale) << "the tab selected before the run resets";
}

}  // namespace
