#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics_components/rigidbody.h"
#include "engine/ui/ui_script.h"
#include "game/content/game_app.h"
#include "game/content/game_scene.h"
#include "game/run/custom_time.h"
#include "game/run/gear_box.h"
#include "game/run/vehicle.h"
#include "game/ui/pause/pause_screen.h"
#include "game/ui/screens/branding_screen.h"
#include "platform/dialogs/native_dialogs.h"
#include "tests/support/autoplay_world.h"

namespace {

using PlayerControl::GearBox;
using PlayerControl::Vehicle;
using UI::PauseScreen;

enum class Away { Focus, Background };

void leave(zk::World& w, Away how) {
  how == Away::Focus ? w.sendApplicationFocus(false) : w.sendApplicationPause(true);
}
void comeBack(zk::World& w, Away how) {
  how == Away::Focus ? w.sendApplicationFocus(true) : w.sendApplicationPause(false);
}

// The bot's game: leaving on the menu changes nothing; leaving during the ride freezes it, and after the count-in
// the bot plays the run to its end.
TEST(PauseScenario, AwayOnTheMenuIsNoPauseDuringTheRideItFreezesAndTheBotPlaysOn) {
  zk::log::LogCapture quiet;
  for (Away how : {Away::Focus, Away::Background}) {
    SCOPED_TRACE(how == Away::Focus ? "focus" : "background");
    zk::testing::AutoplayWorld game(3, 1);
    Vehicle* vehicle = game.vehicle();
    ASSERT_NE(vehicle, nullptr);
    game.step();  // the scene's first frame: the vehicle waits at the start from here on
    leave(game.world(), how);
    game.step();
    EXPECT_FALSE(PauseScreen::IsPaused()) << "the menu waits with the vehicle at the start";
    comeBack(game.world(), how);

    int frame = 0;
    for (; frame < 60 * 30 && vehicle->GetGearBox().CurrentState() != GearBox::State::Running; frame++) game.step();
    ASSERT_EQ(vehicle->GetGearBox().CurrentState(), GearBox::State::Running);
    leave(game.world(), how);
    game.step();
    ASSERT_TRUE(PauseScreen::IsPaused());
    const float z = vehicle->Rigid()->position().z, timer = vehicle->GetGearBox().GearTimer();
    for (int i = 0; i < 120; i++) game.step();
    EXPECT_EQ(vehicle->Rigid()->position().z, z);
    EXPECT_EQ(vehicle->GetGearBox().GearTimer(), timer);
    comeBack(game.world(), how);
    for (int i = 0; i < 95; i++) game.step();  // 1.5 s of count-in and a few frames
    EXPECT_FALSE(PauseScreen::IsPaused());
    EXPECT_GT(vehicle->GetGearBox().GearTimer(), timer);
    for (frame = 0; frame < 60 * 150 && !game.finished(); frame++) game.step();
    EXPECT_TRUE(game.finished()) << "the bot finished its run";
  }
}

// A player's taps while the overlay counts in are no shifts; the first one after it is.
TEST(PauseScenario, TapsDuringTheCountInAreIgnored) {
  zk::log::LogCapture quiet;
  auto world = std::make_unique<zk::World>(zk::WorldOptions{{}, 5});
  world->setScreenSize(540, 960);
  TimeManagement::CustomTime::Init();
  world->loadSceneAsync(world->addScene({"Game", [](zk::World& w) { zarnok::buildGameScene(w, {}); }}));
  const float dt = 1.0f / 60.0f;
  world->runFrame(dt);
  // The pointer, or the space key (a gamepad's A), which no overlay can catch.
  bool space = false;
  auto tap = [&] {
    if (space) {
      world->input().feedKeyDown(zk::Key::Space);
      world->input().feedKeyUp(zk::Key::Space);
    } else {
      world->input().feedTap({270, 480});
    }
    space = !space;
    world->runFrame(dt);
  };
  Vehicle* vehicle = world->findObjectOfType<Vehicle>(true);
  ASSERT_NE(vehicle, nullptr);
  GearBox& gears = vehicle->GetGearBox();
  for (int i = 0; i < 60; i++) world->runFrame(dt);
  ASSERT_TRUE(UI::BrandingScreen::Instance()->TapZoneActive());
  tap();
  for (int i = 0; i < 60 * 10 && gears.CurrentState() != GearBox::State::Running; i++) world->runFrame(dt);
  ASSERT_EQ(gears.CurrentState(), GearBox::State::Running);

  world->sendApplicationFocus(false);
  world->runFrame(dt);
  tap();  // held
  world->sendApplicationFocus(true);
  // A tap every tenth of a second until the count-in is over, in both of its texts.
  int readyTaps = 0, goTaps = 0;
  for (int i = 0; i < 120 && PauseScreen::IsPaused(); i++) {
    if (i % 6 == 0) {
      (PauseScreen::Instance()->_readyText->activeSelf() ? readyTaps : goTaps)++;
      tap();
      EXPECT_EQ(gears.CurrentState(), GearBox::State::Running) << "a shift " << i << " frames into the count-in";
    } else {
      world->runFrame(dt);
    }
  }
  EXPECT_GE(readyTaps, 5);
  EXPECT_GE(goTaps, 2);
  ASSERT_FALSE(PauseScreen::IsPaused());
  space = true;
  tap();
  world->runFrame(dt);
  EXPECT_EQ(gears.CurrentState(), GearBox::State::Cooldown) << "the tap after the count-in shifts";
}

// The whole app played by a script: the back key asks on the menu and during a ride, where the question pauses;
// NO counts the player in, YES ends the app.
TEST(PauseScenario, TheBackKeyAsksInTheWholeGameAndItsAnswersPlayOn) {
  const auto dir = std::filesystem::temp_directory_path() / ("zk-back-key-" + std::to_string(::getpid()));
  constexpr const char* kStart = R"({"frame": 60, "tap": [540, 960]})";
  struct Case {
    const char* what;
    std::string script;
    uint64_t frames;
    bool asked, paused, quit;
  } cases[] = {
      {"on the menu", R"({"frame": 60, "key": "back"})", 90, true, false, false},
      {"during a ride", std::string(kStart) + "\n" + R"({"frame": 200, "key": "back"})", 260, true, true, false},
      {"NO",
       std::string(kStart) + "\n" + R"({"frame": 200, "key": "back"})" + "\n" +
           R"({"frame": 230, "tap": "AlertDialog/Panel/NegativeButton"})",
       330, false, false, false},
      {"YES",
       std::string(kStart) + "\n" + R"({"frame": 200, "key": "back"})" + "\n" +
           R"({"frame": 230, "tap": "AlertDialog/Panel/PositiveButton"})",
       330, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zk::log::LogCapture logs;
    zarnok::AppOptions o;
    o.headless = true;
    o.seed = 7;
    o.frames = c.frames;
    o.dataDir = dir / c.what;
    zarnok::GameApp app(o);
    zk::ui::UiScriptParse p = zk::ui::parseUiScript(c.script);
    ASSERT_TRUE(p.script) << p.error;
    app.setScript(std::move(*p.script));
    // Seen before each frame, so the last look is the game as the script left it, before the app shuts down.
    bool asked = false, paused = false;
    EXPECT_EQ(app.runHeadless([&] {
      const zk::platform::NativeAlert* alert = zk::platform::NativeDialogs::alert();
      asked = alert && alert->isOpen();
      paused = PauseScreen::IsPaused();
      return true;
    }),
              0);
    if (!c.quit) {  // a quitting app is not looked at again
      EXPECT_EQ(asked, c.asked);
      EXPECT_EQ(paused, c.paused);
    }
    EXPECT_EQ(app.world().quitRequested(), c.quit);
    EXPECT_EQ(app.world().time().frameCount < c.frames, c.quit) << "YES ends the app at once";
    EXPECT_EQ(logs.count("EXIT"), 1u);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
