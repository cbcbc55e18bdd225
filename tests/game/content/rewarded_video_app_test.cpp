// Rewarded videos in the whole app: headless the video ends by itself; at a window the bot closes it; with
// --no-videos none is ever offered.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_path.h"
#include "game/ads/admob_manager.h"
#include "game/content/game_app.h"

namespace {

// Each case runs the app for up to 1500 frames, asks for one video as soon as one is available,
// and counts the watched and closed signals.
TEST(RewardedVideoApp, TheVideoEndsByItselfHeadlessIsClosedByTheBotAtAWindowAndNeverComesWithNoVideos) {
  struct Case {
    const char* name;
    bool headless;
    bool noVideos;
    int watched;
    bool closeShown;  // the player's close control was on screen
  };
  const Case cases[] = {
      {"headless", true, false, 1, false},
      {"window", false, false, 1, true},
      {"no videos", true, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = std::filesystem::temp_directory_path() / ("zk-video-app-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    zk::log::LogCapture quiet;
    zarnok::AppOptions o;
    o.headless = c.headless;
    o.noVideos = c.noVideos;
    o.autoplay = true;
    o.seed = 5;
    o.frames = 60 * 25;
    o.dataDir = dir;
    int watched = 0, closed = 0;
    bool everAvailable = false, asked = false, closeShown = false;
    {
      // The inner block ends the subscriptions first and then the app, before the data folder is
      // removed.
      zarnok::GameApp app(o);
      zk::rx::ScopedSubscription w = AdmobManager::RewardedVideoWatched.Subscribe([&] { watched++; });
      zk::rx::ScopedSubscription d = AdmobManager::RewardedVideoClosed.Subscribe([&] { closed++; });
      app.runHeadless([&] {
        // Gathered over all frames, so with videos off a single frame of availability would fail
        // the case.
        everAvailable |= AdmobManager::IsVideoAvailable();
        // Asking only once keeps the expected count at one, even if another video becomes
        // available later.
        if (AdmobManager::IsVideoAvailable() && !asked) {
          asked = true;
          AdmobManager::ShowRewardedVideo.Fire();
        }
        auto& ui = app.world().system<zk::ui::CanvasSystem>();
        closeShown |= bool(zk::ui::findUiObject(ui, "RewardedVideoPlayer/Panel/CloseButton"));
        return true;
      });
    }
    EXPECT_EQ(everAvailable, !c.noVideos);
    EXPECT_EQ(watched, c.watched);
    // Zero also at a window, where the close control appears: the video there ends as watched, not
    // as closed.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(closeShown, c.closeShown);
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
