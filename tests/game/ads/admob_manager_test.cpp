/*
 * Drives AdmobManager from both ends: callbacks enter through Kovix as the native SDK would send
 * them, and a fake SDK records the calls going out. SetUp() installs the fake before the manager
 * is added, so its very first request is already recorded. Tests then step the world and read the
 * signals, the listener volume and the time scale. Availability is static and can be set before a
 * manager has run a frame, so tests step once before relying on it.
 */
#include "game/ads/admob_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/file_read.h"
#include "engine/core/game_object.h"
#include "game/ads/no_video_available_pop_up.h"
#include "game/publisher_sdk/kovix.h"
#include "game/run/custom_time.h"
#include "platform/publisher_sdk/desktop_native_sdk.h"
#include "platform/publisher_sdk/fake_native_sdk.h"
#include "platform/social/desktop_social_sdk.h"
#include "tests/support/world_fixture.h"

namespace {

class AdmobManagerTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    KovixSDK::Kovix::UseNativeSdk(sdk);
    make("AdmobManager")->addComponent<AdmobManager>();
    owner = make("listener")->addComponent<zk::Component>();
    AdmobManager::VideoAvailabilitiyChanged.Subscribe([this](const bool& v) { changes.push_back(v); }).addTo(owner);
  }
  void callback(const char* name, const char* type) { KovixSDK::Kovix::Instance()->DispatchCallback(name, type); }
  size_t requests() const { return sdk->count("requestRewardVideo"); }
  float volume() { return zk::AudioSystem::of(world()).listenerVolume(); }
  float timeScale() const { return TimeManagement::CustomTime::LocalTimeScale(); }
  // The handler keeps a reference to n, so n must live as long as signals may fire; in return a
  // test can set it back to zero between cases without subscribing again.
  void count(SignalsFramework::Signal<>& signal, int& n) {
    signal.Subscribe([&n] { n++; }).addTo(owner);
  }

  std::shared_ptr<zk::platform::FakeNativeSdk> sdk = std::make_shared<zk::platform::FakeNativeSdk>();
  zk::Component* owner = nullptr;
  std::vector<bool> changes;
};

TEST_F(AdmobManagerTest, AvailabilityFollowsTheRewardedVideoEventsAndFiresOnlyOnChange) {
  step();
  EXPECT_FALSE(AdmobManager::IsVideoAvailable());
  struct Case {
    const char* callback;
    const char* type;
    bool available;
  };
  // The rows are one sequence, not separate cases: each starts from the availability the row
  // before left. The Interstitial and Banner rows must leave it as it was.
  const Case cases[] = {
      {"AdAvailable", "RewardVideo", true},     {"AdAvailable", "RewardVideo", true},
      {"AdNotAvailable", "Interstitial", true}, {"AdNotAvailable", "RewardVideo", false},
      {"AdAvailable", "Banner", false},         {"AdAvailable", "RewardVideo", true},
  };
  for (const Case& c : cases) {
    callback(c.callback, c.type);
    // Read with no step in between, so the callback itself has to change the state.
    EXPECT_EQ(AdmobManager::IsVideoAvailable(), c.available) << c.callback << "(" << c.type << ")";
  }
  step();
  // Six callbacks give three changes, at the first, fourth and sixth rows; the repeated
  // AdAvailable and the other ad types add nothing.
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(AdmobManagerTest, AVideoIsRequestedEveryFiveSecondsWhileNoneIsAvailable) {
  AdmobManager::SetVideoAvailable(true);  // left from before this manager: not trusted
  step();
  EXPECT_FALSE(AdmobManager::IsVideoAvailable());
  EXPECT_EQ(requests(), 1u) << "the first request goes out on the first frame";
  stepSeconds(4.9f);
  EXPECT_EQ(requests(), 1u);
  // Brings the time since the first request from 4.9 s to 5.1 s, just over the five-second
  // interval.
  stepSeconds(0.2f);
  EXPECT_EQ(requests(), 2u);
  callback("AdAvailable", "RewardVideo");
  // Four full intervals, so a timer that kept running would show up as extra requests.
  stepSeconds(20);
  EXPECT_EQ(requests(), 2u) << "no request while a video is ready";
  callback("AdNotAvailable", "RewardVideo");
  step();
  EXPECT_EQ(requests(), 3u) << "the next frame asks again";
}

// Builds the JSON that AdFinished carries. Type and reason go in unescaped, so they must hold no
// quotes or backslashes. The reward is empty and 0 in every case, which leaves type and reason as
// the only things the outcome can depend on.
std::string finished(const char* type, const char* reason) {
  return std::string(R"({"type":")") + type + R"(","reason":")" + reason +
         R"(","reward":{"currencyName":"","currencyId":"","reward":0},"network":"desktop"})";
}

TEST_F(AdmobManagerTest, AVideoStopsTheGameWhileItPlaysAndReportsByItsReasonThenTheNextIsRequested) {
  int watched = 0, closed = 0;
  count(AdmobManager::RewardedVideoWatched, watched);
  count(AdmobManager::RewardedVideoClosed, closed);
  step();
  struct Case {
    const char* type;
    const char* reason;
    int watched, closed;
    bool requested;  // at once, for the next video
  };
  const Case cases[] = {
      {"RewardVideo", "close", 1, 0, true},
      {"RewardVideo", "dismiss", 0, 1, true},
      {"RewardVideo", "timeout", 0, 0, true},
      {"Interstitial", "close", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.reason);
    watched = closed = 0;
    callback("AdAvailable", "RewardVideo");
    // The fake's counts run on through the whole test, so each case measures from its own starting
    // value.
    const size_t plays = sdk->count("playVideo");
    AdmobManager::ShowRewardedVideo.Fire();
    step();
    ASSERT_EQ(sdk->count("playVideo"), plays + 1);
    EXPECT_EQ(sdk->calls().back().text(), "playVideo(null, null)");
    callback("AdStart", "");
    EXPECT_EQ(volume(), 0.0f);
    EXPECT_EQ(timeScale(), 0.0f);
    // Taken just before AdFinished, with no step until the check, so the difference holds only the
    // request made while the callback is handled and none from the timer.
    const size_t before = requests();
    callback("AdFinished", finished(c.type, c.reason).c_str());
    EXPECT_EQ(requests(), before + (c.requested ? 1 : 0));
    // Sound and time must come back for every row, the interstitial included, or the game would
    // stay silent and frozen.
    EXPECT_EQ(volume(), 1.0f);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(AdmobManager::IsVideoAvailable()) << "until the SDK reports the next";
    step(3);
    EXPECT_EQ(watched, c.watched);
    EXPECT_EQ(closed, c.closed);
  }
}

TEST_F(AdmobManagerTest, APlayRequestLogsTheClickBeforePlayingAndWithoutAVideoShowsTheNoVideoPopUp) {
  const auto log = dataDir() / "events.jsonl";
  zk::platform::SocialSdk::setCurrent(std::make_shared<zk::platform::DesktopSocialSdk>(log, [] { return 42; }));
  // Counts newlines, so a log file that cannot be read counts as 0 lines.
  auto lines = [&] {
    std::string text = zk::readWholeFile(log).value_or("");
    return std::count(text.begin(), text.end(), '\n');
  };
  // Starts at -1 so that a playVideo that never came differs from one that came with the log still
  // empty.
  long linesAtPlay = -1;
  // Runs inside each SDK call, which is the one moment that shows whether the click was already in
  // the log when playVideo arrived.
  sdk->setResponder([&](std::string_view method, std::span<const zk::platform::NativeArg>) {
    if (method == "playVideo") linesAtPlay = lines();
    return std::optional<std::string>();
  });
  int popUps = 0;
  count(Ads::NoVideoAvailablePopUp::Show, popUps);
  step();

  // No video has been reported yet, so this request must bring the pop-up and neither a play nor a
  // logged click.
  AdmobManager::ShowRewardedVideo.Fire();
  step(2);
  EXPECT_EQ(sdk->count("playVideo"), 0u);
  EXPECT_EQ(lines(), 0);
  EXPECT_EQ(popUps, 1);

  callback("AdAvailable", "RewardVideo");
  AdmobManager::ShowRewardedVideo.Fire();
  step(2);
  EXPECT_EQ(sdk->count("playVideo"), 1u);
  EXPECT_EQ(linesAtPlay, 1) << "the click is logged before the video plays";
  EXPECT_EQ(popUps, 1);
  EXPECT_EQ(
      zk::readWholeFile(log).value_or(""),
      R"({"event":"ad_clicked","time":42,"params":{"source":"social","valueToSum":null,"parameters":{"content_id":"ad_clicked","description":"Clicked on rewarded video"}}})"
      "\n");
}

TEST_F(AdmobManagerTest, TheManagerOfTheNextSceneListensOnceAndTheLastOneNotAtAll) {
  int watched = 0;
  count(AdmobManager::RewardedVideoWatched, watched);
  step();
  world().destroy(AdmobManager::Instance()->gameObject());
  step();
  make("AdmobManager")->addComponent<AdmobManager>();
  step();
  callback("AdFinished", finished("RewardVideo", "close").c_str());
  step(2);
  // A count of 2 would mean the destroyed manager still handles the callback beside the new one; 0
  // would mean the new one never listened.
  EXPECT_EQ(watched, 1);
}

}  // namespace
