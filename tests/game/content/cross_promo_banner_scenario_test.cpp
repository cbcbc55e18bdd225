// The banner switched on the way a tester does it: the save tool marks the tutorial done in a played
// profile, remote_config.json in the data folder turns the banner on and names one promoted game, and the
// next launch shows that game's clip on the main menu, under a path a script can tap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_path.h"
#include "engine/video/fake_video_source.h"
#include "engine/video/video_player.h"
#include "game/content/game_app.h"
#include "game/ui/cross_promo_banner.h"
#include "platform/http/fake_http_client.h"
#include "tests/support/command_run.h"

namespace {

namespace fs = std::filesystem;

zarnok::AppOptions headless(const fs::path& dir, uint64_t frames) {
  zarnok::AppOptions o;
  o.headless = true;
  o.seed = 5;
  o.frames = frames;
  o.dataDir = dir;
  return o;
}

TEST(CrossPromoBannerScenario, RemoteConfigAndAFinishedTutorialShowTheBannerOnTheMainMenu) {
  const fs::path dir = fs::temp_directory_path() / ("zk-promo-scenario-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  zk::log::LogCapture quiet;
  const char* kPath = "MainMenu/Screens/BrandingScreen/CrossPromoBanner";

  {  // A first launch leaves a profile; the banner stays off as shipped.
    zarnok::GameApp app(headless(dir, 400));
    ASSERT_EQ(app.runHeadless([] { return true; }), 0);
    auto* banner = app.world().findObjectOfType<UI::CrossPromoBanner>(true);
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->IsShown());
  }
  const fs::path save = dir / "Persistence" / "LocalData.dat";
  ASSERT_TRUE(fs::exists(save));
  zk::testing::CommandRun set = zk::testing::runCommand(
      std::string(ZARNOK_SAVE_EXE) + " --set _syncProps.tutorialCompleted.Value=true '" + save.string() + "'", dir);
  ASSERT_EQ(set.status, 0) << set.err;
  std::ofstream(dir / "remote_config.json") << R"({
  "crossPromoBannerEnabled": true,
  "crossPromoJSON": {
    "SwitchBannerEachX": 10,
    "CrossPromoList": [{"Show": true, "DisplayText": "Other Game", "PlayStoreURL": "https://store.test/other",
                        "AppStoreURL": "", "VideoURL": "https://videos.test/other.mp4"}]
  }
})";

  auto http = std::make_shared<zk::platform::FakeHttpClient>();
  http->answerBody("clip");
  UI::CrossPromoBanner::UseHttpClient(http);
  zk::video::VideoPlayer::setSourceFactory(
      [](bool) { return std::make_unique<zk::video::FakeVideoSource>(zk::video::FakeVideoSource::Script{}); }, false);
  {
    zarnok::GameApp app(headless(dir, 600));
    ASSERT_EQ(app.runHeadless([] { return true; }), 0);
    auto* banner = app.world().findObjectOfType<UI::CrossPromoBanner>(true);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsShown());
    EXPECT_TRUE(banner->_videoPlayer->isPlaying());
    EXPECT_EQ(banner->CurrentData().DisplayText, "Other Game");
    EXPECT_EQ(http->requested(), std::vector<std::string>{"https://videos.test/other.mp4"});
    auto& ui = app.world().system<zk::ui::CanvasSystem>();
    EXPECT_TRUE(zk::ui::findUiObject(ui, kPath));
    const std::vector<std::string> pressable = zk::ui::pressablePaths(ui);
    EXPECT_NE(std::find(pressable.begin(), pressable.end(), kPath), pressable.end());
  }
  zk::video::VideoPlayer::resetSourceFactory();
  fs::remove_all(dir);
}

}  // namespace
