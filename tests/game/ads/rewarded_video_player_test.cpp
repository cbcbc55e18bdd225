// A rewarded video on the desktop SDK, end to end: the button offering it, the full-screen player pressed like
// a player presses it, and what the game hears.
#include "platform/publisher_sdk/rewarded_video_player.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_object.h"
#include "engine/ui/ui_path.h"
#include "engine/ui/ui_press.h"
#include "game/ads/admob_manager.h"
#include "game/ads/no_video_available_pop_up.h"
#include "game/ads/video_availability_checker.h"
#include "game/publisher_sdk/kovix.h"
#include "game/run/custom_time.h"
#include "platform/publisher_sdk/desktop_native_sdk.h"
#include "tests/support/world_fixture.h"

namespace {

using zk::platform::RewardedVideoPlayer;

// Uses the real DesktopNativeSdk instead of the fake, so loading and playback take stepped time. A
// tap on the menu button fires ShowRewardedVideo, the manager asks the SDK to play, the player
// covers the screen, and its Skip or Close button ends the video, which the manager reports as
// closed or watched.
class RewardedVideoPlayerTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    zk::platform::DesktopNativeSdkOptions o;
    o.dataDir = dataDir();
    // The waits in the tests follow from these values: 2 s until a video is loaded, 3 s of
    // playback, then no end until Close is pressed.
    o.rewardedVideoSeconds = 3;
    o.rewardedVideoLoadSeconds = 2;
    o.videoWaitsForClose = true;
    desktop = std::make_shared<zk::platform::DesktopNativeSdk>(o);
    KovixSDK::Kovix::UseNativeSdk(desktop);
    world().beginBatch();
    auto* kovix = make("sdk")->addComponent<KovixSDK::Kovix>();
    kovix->checkPrivacyPolicyAndroid = false;
    make("AdmobManager")->addComponent<AdmobManager>();
    player = zk::platform::createRewardedVideoPlayer(world(), desktop);
    zk::ui::Canvas* menu = zk::ui::createCanvas(world(), "Menu");
    zk::ui::RectTransform* rt = zk::ui::createUiObject(world(), "VideoButton", &menu->transform());
    rt->setSizeDelta({300, 120});
    rt->gameObject()->addComponent<zk::ui::Image>()->setRaycastTarget(true);
    videoButton = rt->gameObject()->addComponent<zk::ui::Button>();
    videoButton->onClick.addListener([] { AdmobManager::ShowRewardedVideo.Fire(); });
    rt->gameObject()->addComponent<Ads::VideoAvailabilityChecker>();
    world().endBatch();
    owner = make("listener")->addComponent<zk::Component>();
    AdmobManager::RewardedVideoWatched.Subscribe([this] { watched++; }).addTo(owner);
    AdmobManager::RewardedVideoClosed.Subscribe([this] { closed++; }).addTo(owner);
    step();
  }
  zk::ui::CanvasSystem& ui() { return world().system<zk::ui::CanvasSystem>(); }
  // False for any path that finds nothing, a mistyped one too, so keep these paths in step with
  // the object names the player creates.
  bool shown(const char* path) { return bool(zk::ui::findUiObject(ui(), path)); }
  // A press the way a player makes it: refused when something else is on top.
  void press(const char* path) {
    zk::ui::UiLookup found = zk::ui::findUiObject(ui(), path);
    ASSERT_TRUE(found) << path;
    zk::ui::UiPress p = zk::ui::pressOf(ui(), found.object);
    ASSERT_TRUE(p) << path << ": " << p.refusal;
    // Feeds a tap at a screen point instead of calling onClick, so the press passes through input
    // and canvas like a real one; the two frames let it take effect before the caller looks.
    world().input().feedTap(*p.screen);
    step(2);
  }
  std::string countdown() { return player->countdown->text(); }
  float volume() { return zk::AudioSystem::of(world()).listenerVolume(); }
  void startVideo() {
    // Just over the 2 s load time, counted from the request made on the first frame.
    stepSeconds(2.1f);  // the first load
    ASSERT_TRUE(videoButton->interactable());
    press("Menu/VideoButton");
    ASSERT_TRUE(player->isShown());
  }

  std::shared_ptr<zk::platform::DesktopNativeSdk> desktop;
  RewardedVideoPlayer* player = nullptr;
  zk::ui::Button* videoButton = nullptr;
  zk::Component* owner = nullptr;
  int watched = 0, closed = 0;
};

TEST_F(RewardedVideoPlayerTest, AWatchedVideoCountsDownThenWaitsForCloseAndTheButtonWaitsForTheNextLoad) {
  EXPECT_FALSE(videoButton->interactable()) << "nothing is loaded yet";
  EXPECT_FALSE(player->isShown());
  startVideo();
  EXPECT_FALSE(videoButton->interactable()) << "during playback";
  EXPECT_FALSE(zk::ui::pressOf(ui(), zk::ui::findUiObject(ui(), "Menu/VideoButton").object))
      << "the player covers the game";
  EXPECT_EQ(volume(), 0.0f);
  EXPECT_EQ(TimeManagement::CustomTime::LocalTimeScale(), 0.0f);
  EXPECT_EQ(countdown(), "Reward in 3");
  EXPECT_TRUE(shown("RewardedVideoPlayer/Panel/SkipButton"));
  EXPECT_FALSE(shown("RewardedVideoPlayer/Panel/CloseButton"));
  // Kept to compare with later: a higher revision after some steps shows that new frames reached
  // the texture.
  const uint64_t revision = player->clipTexture()->revision();
  stepSeconds(1.5f);
  // About 1.5 s of the 3 s are left, and the countdown rounds up to 2.
  EXPECT_EQ(countdown(), "Reward in 2");
  EXPECT_GT(player->clipTexture()->revision(), revision) << "the clip plays";

  // About 4.5 s in all, well past the 3 s video. The reward still waits, because it is paid on
  // Close and not when the clip ends.
  stepSeconds(3);
  EXPECT_TRUE(player->isShown()) << "at a window the ended video waits for its close";
  EXPECT_FALSE(shown("RewardedVideoPlayer/Panel/SkipButton"));
  EXPECT_EQ(watched, 0);
  press("RewardedVideoPlayer/Panel/CloseButton");
  EXPECT_FALSE(player->isShown());
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(volume(), 1.0f);
  EXPECT_EQ(TimeManagement::CustomTime::LocalTimeScale(), 1.0f);
  EXPECT_FALSE(videoButton->interactable()) << "after it, until the next load";
  stepSeconds(1.5f);
  EXPECT_FALSE(videoButton->interactable());
  // 2.5 s after the close, past the 2 s load; the check before it, at 1.5 s, was still short of
  // it.
  stepSeconds(1);
  EXPECT_TRUE(videoButton->interactable());
  EXPECT_EQ(watched, 1) << "once";
}

TEST_F(RewardedVideoPlayerTest, SkipDismissesWithoutReward) {
  startVideo();
  // Only 1 s into the 3 s video, so Skip is pressed before the reward is earned.
  stepSeconds(1);
  press("RewardedVideoPlayer/Panel/SkipButton");
  EXPECT_FALSE(player->isShown());
  EXPECT_EQ(watched, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(volume(), 1.0f);
  // Long enough for the rest of the skipped video and the next load to pass, so a late reward
  // would be seen.
  stepSeconds(10);
  EXPECT_EQ(watched, 0) << "a dismissed video pays nothing later either";
}

TEST_F(RewardedVideoPlayerTest, TheNoVideoPopUpHidesByItselfOrOnItsButton) {
  Ads::NoVideoAvailablePopUp* popUp = Ads::createNoVideoAvailablePopUp(world());
  step();
  EXPECT_FALSE(popUp->IsShown());
  // The order matters: the pass left alone takes over 2.1 s, by which time a video has loaded, and
  // a request after it would play that video instead of showing the pop-up. Pressing OK first
  // takes only a few frames.
  for (bool pressOk : {true, false}) {
    SCOPED_TRACE(pressOk ? "OK pressed" : "left alone");
    AdmobManager::ShowRewardedVideo.Fire();  // no video is loaded yet
    step(2);
    ASSERT_TRUE(popUp->IsShown());
    if (pressOk) {
      press("NoVideoAvailablePopUp/Root/Panel/OkButton");
    } else {
      // Still up after 1.8 s and gone 0.3 s later, so the pop-up's own time runs out at about 2 s.
      stepSeconds(1.8f);
      EXPECT_TRUE(popUp->IsShown());
      stepSeconds(0.3f);
    }
    EXPECT_FALSE(popUp->IsShown());
  }
  // Neither request may have started a video behind the pop-up.
  EXPECT_EQ(desktop->videoPlaying(), false);
}

}  // namespace
