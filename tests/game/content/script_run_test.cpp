// The whole app played by a script: a tap on the start zone, by its path or by a point of the canvas, starts
// a run the way a player's tap does; a tap on an object not yet on screen stops the app with status 2.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/ui_script.h"
#include "game/content/game_app.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "game/ui/screens/branding_screen.h"

namespace {

TEST(ScriptRun, ATapOnTheStartZoneStartsARun) {
  const auto dir = std::filesystem::temp_directory_path() / ("zk-script-run-" + std::to_string(::getpid()));
  // The menu is up well before frame 60 (the splash takes a few frames).
  struct Case {
    const char* what;
    const char* script;
    int exitCode;
    bool runStarted;
    const char* error;
  } cases[] = {
      {"a key that is no tap", R"({"frame": 60, "key": "back"})", 0, false, ""},
      {"by path", R"({"frame": 60, "tap": "MainMenu/Screens/BrandingScreen/TapZone"})", 0, true, ""},
      {"by a point", R"({"frame": 60, "tap": [540, 960]})", 0, true, ""},
      {"before the menu is there", R"({"frame": 3, "tap": "MainMenu/Screens/BrandingScreen/TapZone"})", 2, false,
       "zarnok: script line 1, frame 3: tap MainMenu/Screens/BrandingScreen/TapZone: no such object on screen\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zk::log::LogCapture quiet;
    zarnok::AppOptions o;
    o.headless = true;
    o.seed = 7;
    o.skipTutorial = true;  // the start zone, not the tutorial's launch hint
    o.frames = 90;
    o.dataDir = dir / c.what;
    zarnok::GameApp app(o);
    zk::ui::UiScriptParse p = zk::ui::parseUiScript(c.script);
    ASSERT_TRUE(p.script) << p.error;
    app.setScript(std::move(*p.script));
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.runHeadless([] { return true; }), c.exitCode);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error);
    // The frame count holds the run past the script; a tap that cannot land ends it before its frame.
    EXPECT_EQ(app.world().time().frameCount, c.exitCode == 0 ? 90u : 3u);
    auto* gm = PlayerControl::GameManager::Instance();
    PlayerControl::Vehicle* rider = gm ? gm->Player() : nullptr;
    using Ride = PlayerControl::Vehicle::State;
    const Ride state = rider ? rider->CurrentState() : Ride::Undefined;
    EXPECT_EQ(state != Ride::Undefined && state != Ride::Ready, c.runStarted) << "the rider is off: " << int(state);
    auto* menu = UI::BrandingScreen::Instance();
    EXPECT_EQ(menu && !menu->TapZoneActive(), c.runStarted);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
