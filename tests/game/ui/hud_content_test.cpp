#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_press.h"
#include "game/content/game_scene.h"
#include "game/effects/effects_manager.h"
#include "game/effects/sounds_manager.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "game/ui/gear_state_2_ui.h"
#include "game/ui/header/header_screen.h"
#include "game/ui/hud_content.h"
#include "game/ui/rewards/reward_popup.h"
#include "game/ui/screens/branding_screen.h"
#include "game/ui/screens/gui_manager.h"
#include "tests/game/effects/fake_audio_output.h"
#include "tests/support/world_fixture.h"

namespace {

using PlayerControl::GearBox;
using PlayerControl::Vehicle;

// The game scene with the HUD, the main menu and the effects as the scene build adds them, played by taps at the
// middle of the screen.
class HudContentTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    TimeManagement::CustomTime::Init();
    record = zk::testing::FakeAudioOutput::install(
        zk::AudioSystem::of(world()),
        {"miss_buzz", "whoosh", "coin", "gem", "splash", "obstacle_thud", "score_pop", "reward_fanfare", "upgrade_rise",
         "ui_click", "pin_tick", "shift_click", "perfect_chime", "water_loop", "main_theme"},
        {"water_loop", "main_theme"});
    int scene = world().addScene({"Game", [](zk::World& w) { zarnok::buildGameScene(w, {}); }});
    world().loadSceneAsync(scene);
    step(2);
    vehicle = PlayerControl::GameManager::Instance()->Player();
    menu = UI::BrandingScreen::Instance();
    dial = world().findObjectOfType<UI::GearState2UI>(true);
    effects = world().findObjectOfType<Effects::EffectsManager>(true);
  }
  void tap() {
    world().input().feedTap({world().screenWidth() / 2, world().screenHeight() / 2});
    step();
  }
  bool stepUntil(const std::function<bool()>& done, float maxSeconds) {
    double end = world().time().time + maxSeconds;
    while (!done() && world().time().time < end) step();
    return done();
  }
  size_t played(const std::string& group) const {
    return size_t(std::count(record->started.begin(), record->started.end(), group));
  }
  bool dialShown() const { return dial->gameObject()->activeSelf(); }
  // The name of what a press at p would hit, or "" when it reaches the game.
  std::string hitAt(zk::Vector2 p) {
    zk::ui::UiHit h = world().system<zk::ui::CanvasSystem>().raycast(p);
    return h ? h.graphic->gameObject()->name() : std::string();
  }

  UI::BrandingScreen* menu = nullptr;
  UI::GearState2UI* dial = nullptr;
  Effects::EffectsManager* effects = nullptr;
  Vehicle* vehicle = nullptr;
  std::shared_ptr<zk::testing::FakeAudioOutput::Record> record;
};

TEST_F(HudContentTest, MainMenuIsUpAndOnlyItsTapZoneTakesATapAwayFromItsButtons) {
  EXPECT_TRUE(logs_.count("effects.json") == 0) << "the effects asset should load cleanly";
  EXPECT_TRUE(logs_.count("main_menu.json") == 0) << "the menu asset should load cleanly";
  EXPECT_EQ(played("main_theme"), 1u);
  EXPECT_TRUE(menu->TapZoneActive());
  EXPECT_FALSE(dialShown());
  // The middle (where the bot taps), the dial's place, and the header's counters.
  for (zk::Vector2 p : {zk::Vector2{540, 960}, zk::Vector2{100, 1800}})
    EXPECT_EQ(hitAt(p), "TapZone") << p.x << ", " << p.y;
  // The upgrade view and the gaps of the tab bar keep their presses: reading them starts no run.
  for (zk::Vector2 p : {zk::Vector2{540, 380}, zk::Vector2{30, 120}}) {
    const std::string hit = hitAt(p);
    EXPECT_TRUE(hit != "" && hit != "TapZone") << p.x << ", " << p.y << ": " << hit;
  }
}

TEST_F(HudContentTest, ARunDrawsTheDialPlaysTheRideAndReturnsToTheMainMenu) {
  tap();  // the start zone
  EXPECT_FALSE(menu->TapZoneActive());
  // The header stays over the ride with its buttons hidden; no part of the menus takes the ride's taps.
  UI::HeaderScreen* header = UI::GUIManager::Instance()->HeaderScreen;
  EXPECT_TRUE(header->gameObject()->activeInHierarchy());
  EXPECT_FALSE(header->ButtonsShown());
  EXPECT_EQ(vehicle->CurrentState(), Vehicle::State::PrepareForGear);
  GearBox& g = vehicle->GetGearBox();
  ASSERT_TRUE(stepUntil([&] { return g.CurrentState() == GearBox::State::Running; }, 20));
  step();
  // By the first gear the bottom panel has slid away: the shifting taps reach the game wherever they land.
  for (zk::Vector2 p : {zk::Vector2{540, 960}, zk::Vector2{540, 380}, zk::Vector2{100, 1800}, zk::Vector2{1000, 1850}})
    EXPECT_EQ(hitAt(p), "") << p.x << ", " << p.y;
  EXPECT_TRUE(dialShown());
  EXPECT_EQ(dial->gearLabel->text(), "1/" + std::to_string(g.TotalGears));

  // Gear 1 runs out: the run's own sound link plays the miss through the sounds manager.
  ASSERT_TRUE(stepUntil([&] { return g.IsMissingShift(); }, 20));
  step();
  EXPECT_EQ(played("miss_buzz"), 1u);
  EXPECT_TRUE(dialShown());
  // The later gears are shifted late.
  for (int gear = 2; gear <= g.TotalGears; gear++) {
    ASSERT_TRUE(stepUntil([&] { return g.CurrentState() == GearBox::State::Running && g.GearTimer() > 4.75f; }, 20));
    tap();
  }
  step();
  EXPECT_EQ(played("perfect_chime"), size_t(g.TotalGears - 1)) << "every late shift is perfect";
  EXPECT_EQ(played("shift_click"), 0u);
  EXPECT_EQ(played("miss_buzz"), 1u);

  // Racing over the water fast enough: spray and water loop on.
  EXPECT_TRUE(effects->waterTouchEffectActive());
  EXPECT_TRUE(zk::AudioSystem::of(world()).isGroupPlaying("water_loop"));

  ASSERT_TRUE(stepUntil([&] { return vehicle->CurrentState() == Vehicle::State::WaitForStop; }, 60));
  step();
  EXPECT_EQ(played("whoosh"), 1u);
  EXPECT_FALSE(dialShown());
  EXPECT_FALSE(effects->waterTouchEffectActive());
  ASSERT_TRUE(stepUntil([&] { return played("splash") > 0; }, 30));
  // The reward popup comes first; the menu returns once it is collected.
  ASSERT_TRUE(stepUntil([&] { return UI::RewardPopup::Instance()->IsShown(); }, 60));
  EXPECT_FALSE(menu->TapZoneActive());
  zk::ui::CanvasSystem& ui = world().system<zk::ui::CanvasSystem>();
  zk::ui::UiPress collect = zk::ui::pressOf(ui, zk::ui::findUiByName(ui, "CollectButton"));
  ASSERT_TRUE(collect) << collect.refusal;
  world().input().feedTap(*collect.screen);
  ASSERT_TRUE(stepUntil([&] { return menu->TapZoneActive(); }, 60));
  EXPECT_TRUE(header->ButtonsShown());
  EXPECT_FALSE(dialShown());
}

TEST(HudContentSounds, EverySoundTheManagerNamesIsSynthesised) {
  zk::log::LogCapture quiet;
  zk::World world;
  TimeManagement::CustomTime::Init();
  std::ifstream in(std::string(ZK_SOURCE_DIR) + "/assets/effects.json");
  UI::HudContentOptions o;
  o.effects = nlohmann::json::parse(in, nullptr, false, true);
  Effects::SoundsManager* s = UI::addHudAndEffects(world, o).sounds;
  auto& audio = zk::AudioSystem::of(world);
  for (const std::string* name :
       {&s->_badGearShift, &s->_leaveTrampoline, &s->_softCurrencyPickup, &s->_hardCurrencyPickup, &s->_waterLanding,
        &s->_obstacleCollision, &s->_scoreResultAppear, &s->_highscoreResultAppear, &s->_softCurrencyCollect,
        &s->_newSkinPopup, &s->_newSkinPurchased, &s->_buttonClick, &s->_tabsShift, &s->_upgradeBtn,
        &s->_miniGameBallCollision, &s->_normalGearShift, &s->_perfectGearShift, &s->_waterTouch, &s->_mainTheme})
    EXPECT_TRUE(audio.hasGroup(*name)) << *name;
}

}  // namespace
