#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/label.h"
#include "game/content/game_scene.h"
#include "game/content/main_menu.h"
#include "game/effects/effects_manager.h"
#include "game/effects/sounds_manager.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "game/ui/gear_state_2_ui.h"
#include "game/ui/hud_content.h"
#include "game/ui/start_screen.h"
#include "tests/game/effects/fake_audio_output.h"
#include "tests/support/world_fixture.h"

namespace {

using PlayerControl::GearBox;
using PlayerControl::Vehicle;

// The game scene, with the HUD, the start screen and the effects it adds, played by taps at the middle of the
// screen.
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
    // The scene's own HUD and effects: a second set would play every sound twice.
    hud.startScreen = world().findObjectOfType<UI::StartScreen>(true);
    hud.effects = world().findObjectOfType<Effects::EffectsManager>(true);
    hud.playScreen.gearDial = world().findObjectOfType<UI::GearState2UI>(true);
    ASSERT_TRUE(hud.startScreen && hud.effects && hud.playScreen.gearDial);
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
  bool dialShown() const { return hud.playScreen.gearDial->gameObject()->activeSelf(); }

  UI::HudContent hud;
  Vehicle* vehicle = nullptr;
  std::shared_ptr<zk::testing::FakeAudioOutput::Record> record;
};

TEST_F(HudContentTest, StartScreenIsUpAndNothingOnTheScreensTakesATap) {
  EXPECT_TRUE(logs_.count("effects.json") == 0) << "the effects asset should load cleanly";
  EXPECT_EQ(played("main_theme"), 1u);
  EXPECT_TRUE(hud.startScreen->shown());
  EXPECT_EQ(hud.startScreen->_bestDistanceText->text(), "") << "no profile, no best distance yet";
  EXPECT_FALSE(dialShown());
  auto& ui = world().system<zk::ui::CanvasSystem>();
  for (zk::Vector2 p : {zk::Vector2{540, 960}, zk::Vector2{540, 380}, zk::Vector2{100, 1800}})
    EXPECT_FALSE(ui.raycast(p)) << p.x << ", " << p.y;
}

TEST_F(HudContentTest, ARunDrawsTheDialPlaysTheRideAndReturnsToTheStartScreen) {
  tap();  // the start zone
  EXPECT_FALSE(hud.startScreen->shown());
  EXPECT_EQ(vehicle->CurrentState(), Vehicle::State::PrepareForGear);
  GearBox& g = vehicle->GetGearBox();
  ASSERT_TRUE(stepUntil([&] { return g.CurrentState() == GearBox::State::Running; }, 20));
  step();
  EXPECT_TRUE(dialShown());
  EXPECT_EQ(hud.playScreen.gearDial->gearLabel->text(), "1/" + std::to_string(g.TotalGears));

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
  EXPECT_TRUE(hud.effects->waterTouchEffectActive());
  EXPECT_TRUE(zk::AudioSystem::of(world()).isGroupPlaying("water_loop"));

  ASSERT_TRUE(stepUntil([&] { return vehicle->CurrentState() == Vehicle::State::WaitForStop; }, 60));
  step();
  EXPECT_EQ(played("whoosh"), 1u);
  EXPECT_FALSE(dialShown());
  EXPECT_FALSE(hud.effects->waterTouchEffectActive());
  ASSERT_TRUE(stepUntil([&] { return played("splash") > 0; }, 30));
  ASSERT_TRUE(stepUntil([&] { return hud.startScreen->shown(); }, 60));
  EXPECT_FALSE(dialShown());
}

TEST(HudContentSounds, EverySoundTheManagerNamesIsSynthesised) {
  zk::log::LogCapture quiet;
  zk::World world;
  TimeManagement::CustomTime::Init();
  std::ifstream in(std::string(ZK_SOURCE_DIR) + "/assets/effects.json");
  UI::HudContentOptions o;
  o.effects = nlohmann::json::parse(in, nullptr, false, true);
  o.bestDistance = [] { return int64_t(321); };
  UI::HudContent hud = UI::addHudAndEffects(world, o);
  EXPECT_EQ(hud.startScreen->_bestDistanceText->text(), "best 321 m");
  Effects::SoundsManager* s = hud.sounds;
  auto& audio = zk::AudioSystem::of(world);
  for (const std::string* name :
       {&s->_badGearShift, &s->_leaveTrampoline, &s->_softCurrencyPickup, &s->_hardCurrencyPickup, &s->_waterLanding,
        &s->_obstacleCollision, &s->_scoreResultAppear, &s->_highscoreResultAppear, &s->_softCurrencyCollect,
        &s->_newSkinPopup, &s->_newSkinPurchased, &s->_buttonClick, &s->_tabsShift, &s->_upgradeBtn,
        &s->_miniGameBallCollision, &s->_normalGearShift, &s->_perfectGearShift, &s->_waterTouch, &s->_mainTheme})
    EXPECT_TRUE(audio.hasGroup(*name)) << *name;
}

}  // namespace
