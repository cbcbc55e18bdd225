/*
 * Drives the desktop publisher SDK through the same string-named calls the game makes, and checks
 * both the returned text and the callbacks that follow. Calls may queue callbacks, and pump()
 * delivers them and moves time forward for loading and playing videos. The fixture's SDK shares a
 * data folder and a reachability object with the test, so a test can rewrite the config file, cut
 * the network or build a new SDK as the next launch. A last test covers the fake SDK, which sends
 * its callbacks at once.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/atomic_write.h"
#include "engine/core/file_read.h"
#include "platform/publisher_sdk/desktop_native_sdk.h"
#include "platform/publisher_sdk/fake_native_sdk.h"
#include "platform/reachability/desktop_reachability.h"
#include "tests/support/world_fixture.h"

namespace zk::platform {
namespace {

using Args = std::vector<NativeArg>;

class DesktopSdkTest : public zk::testing::WorldFixture {
 protected:
  // The reachability object has to exist first, since makeSdk() copies it into the options.
  void SetUp() override {
    WorldFixture::SetUp();
    reachability = std::make_shared<DesktopReachability>();
    sdk = makeSdk();
  }
  // Uses the options as they stand, so a test changes them first and then calls this again. When
  // the result is assigned to sdk, the old instance lives until the new one is built.
  std::unique_ptr<DesktopNativeSdk> makeSdk() {
    options.dataDir = dataDir();
    options.reachability = reachability;
    auto s = std::make_unique<DesktopNativeSdk>(options);
    // Each callback is kept as name(argument), so one with an empty argument reads "AdStart()".
    // The lambda holds this, and the fixture owns the SDK that keeps it.
    s->setMessageReceiver([this](std::string_view cb, std::string_view arg) {
      received.push_back(std::string(cb) + "(" + std::string(arg) + ")");
    });
    return s;
  }
  std::optional<std::string> call(std::string_view method, Args args = {}) { return sdk->call(method, args); }
  std::optional<std::string> remote(std::string_view key) {
    return call("getStringFirebaseRemoteConfig", {nativeText(key), NativeArg()});
  }
  // A failed ASSERT here leaves only this helper; the calling test goes on.
  void writeRemoteConfig(const std::string& text) {
    ASSERT_TRUE(writeFileAtomic(dataDir() / DesktopNativeSdk::kRemoteConfigFile, text, {.createDirectories = true}));
  }
  // Clears first, so the result holds just the callbacks of this pump. One sent too early, inside
  // a call, would be lost here, so tests look at received before pumping to catch that.
  std::vector<std::string> pump(float dt = 1.0f / 60) {
    received.clear();
    sdk->pump(dt);
    return received;
  }

  void request() { call("requestRewardVideo", {NativeArg(), NativeArg()}); }
  void play() { call("playVideo", {NativeArg(), NativeArg()}); }

  std::shared_ptr<DesktopReachability> reachability;
  DesktopNativeSdkOptions options;  // rewarded videos: 3 s long, loaded in 2 s
  std::unique_ptr<DesktopNativeSdk> sdk;
  std::vector<std::string> received;
};

using Calls = std::vector<std::string>;

TEST_F(DesktopSdkTest, RemoteConfigReadsFetchedValuesOverDefaultsAndKeepsThemOffline) {
  call("setFirebaseRemoteConfigDefaults", {nativeText(R"({"delay":0.5,"count":3,"on":false,"label":"local"})")});
  EXPECT_EQ(remote("delay"), "0.5");
  EXPECT_EQ(remote("on"), "false");
  EXPECT_EQ(remote("unknown"), "") << "an unknown key reads as the service's empty default";

  writeRemoteConfig(R"({"delay":0.8,"label":"remote","extra":"x"})");
  // in_place_type states which type the argument holds, instead of leaving it to the type of the
  // literal.
  call("requestFirebaseRemoteConfig", {NativeArg(std::in_place_type<int64_t>, 432000000000)});
  EXPECT_TRUE(received.empty()) << "callbacks never arrive inside the call";
  EXPECT_EQ(pump(), Calls{"FirebaseRemoteConfigUpdated()"});
  EXPECT_EQ(remote("delay"), "0.8");
  EXPECT_EQ(remote("label"), "remote");
  EXPECT_EQ(remote("count"), "3") << "a key the file lacks keeps its default";
  EXPECT_EQ(remote("extra"), "x");

  // Offline only the fetch fails: reads keep answering with what was fetched.
  reachability->setOnline(false);
  writeRemoteConfig(R"({"delay":9})");
  call("requestFirebaseRemoteConfig", {NativeArg(std::in_place_type<int64_t>, 0)});
  EXPECT_TRUE(pump().empty());
  // The file now says 9, but the offline fetch never took it in.
  EXPECT_EQ(remote("delay"), "0.8");
  // Still the default of 3, read through the integer getter; the answer is text here as well.
  EXPECT_EQ(call("getLongFirebaseRemoteConfig", {nativeText("count"), NativeArg()}), "3");
}

TEST_F(DesktopSdkTest, ABrokenRemoteConfigFileIsLoggedOnceAndKeepsTheLastValues) {
  call("setFirebaseRemoteConfigDefaults", {nativeText(R"({"delay":0.5,"count":3,"label":"a"})")});
  writeRemoteConfig(R"({"delay":0.7})");
  call("requestFirebaseRemoteConfig", {NativeArg(std::in_place_type<int64_t>, 0)});
  pump();
  writeRemoteConfig("{ not json");
  // Three fetches of the same broken file give one parse error and one notice in the log, not
  // three.
  for (int i = 0; i < 3; i++) call("requestFirebaseRemoteConfig", {NativeArg(std::in_place_type<int64_t>, 0)});
  EXPECT_TRUE(pump().empty()) << "a failed fetch sends no update";
  EXPECT_EQ(logs_.count("remote_config.json: parse error"), 1u);
  EXPECT_EQ(logs_.count("keeping the values fetched before"), 1u);
  // The value from the good fetch, not the default of 0.5.
  EXPECT_EQ(remote("delay"), "0.7");

  // Values of the wrong JSON type are dropped with one message each; the rest is used.
  writeRemoteConfig(R"({"delay":"fast","count":2.5,"label":{"nested":true},"extra":[1]})");
  call("requestFirebaseRemoteConfig", {NativeArg(std::in_place_type<int64_t>, 0)});
  call("requestFirebaseRemoteConfig", {NativeArg(std::in_place_type<int64_t>, 0)});
  // Both fetches succeed and send an update, although some keys are dropped. The repeat adds no
  // new log lines.
  EXPECT_EQ(pump(), (Calls{"FirebaseRemoteConfigUpdated()", "FirebaseRemoteConfigUpdated()"}));
  EXPECT_EQ(logs_.count("key 'delay' is a string, but its default is a number"), 1u);
  EXPECT_EQ(logs_.count("key 'count' is a decimal number, but its default is an integer"), 1u);
  EXPECT_EQ(logs_.count("key 'extra'"), 1u);
  // Back to the default and not to the 0.7 fetched earlier: a successful fetch replaces the
  // earlier values as a whole, so a dropped key has only its default left.
  EXPECT_EQ(remote("delay"), "0.5");
  // 2.5 does not fit an integer default, so it is dropped and not rounded.
  EXPECT_EQ(remote("count"), "3");
  EXPECT_EQ(remote("label"), R"({"nested":true})") << "a structured value for a text key is its JSON text";
}

TEST_F(DesktopSdkTest, AHostileRemoteConfigFileLosesOnlyWhatItCannotHold) {
  call("setFirebaseRemoteConfigDefaults", {nativeText(R"({"delay":0.5,"count":3,"crossPromoJSON":""})")});
  // An out-of-range number costs its key only.
  writeRemoteConfig(R"({"delay":1e999,"count":4,"crossPromoJSON":"[]"})");
  call("requestFirebaseRemoteConfig", {NativeArg(std::in_place_type<int64_t>, 0)});
  EXPECT_EQ(pump(), (Calls{"FirebaseRemoteConfigUpdated()"}));
  // 1e999 is past the largest double, about 1.8e308, so delay keeps its default while count is
  // taken from the same file.
  EXPECT_EQ(remote("delay"), "0.5");
  EXPECT_EQ(remote("count"), "4");
  EXPECT_EQ(logs_.count("beyond the range of a double"), 1u);
  // 80,000 levels in a value (160 KB): refused whole with one line, before any walk of it.
  std::string deep;
  for (int i = 0; i < 80000; i++) deep += '[';
  deep += std::string(80000, ']');
  writeRemoteConfig(R"({"count":5,"crossPromoJSON":)" + deep + "}");
  for (int i = 0; i < 3; i++) call("requestFirebaseRemoteConfig", {NativeArg(std::in_place_type<int64_t>, 0)});
  EXPECT_TRUE(pump().empty());
  // The text before the brackets is 28 bytes long and its object is level 1. The next 63 brackets,
  // at bytes 28 to 90, reach level 64, so the bracket at byte 91, counted from 0, is the first one
  // too deep.
  EXPECT_EQ(logs_.count("remote_config.json: nested deeper than 64 levels at byte 91"), 1u);
  EXPECT_EQ(remote("count"), "4") << "the values fetched before stay";
  // A file that cannot be read at all: told once however often it is fetched.
  zk::ScopedFileReadFault noAccess([](const std::filesystem::path& p) -> std::optional<zk::FileReadFault> {
    if (p.filename() == "remote_config.json") return zk::FileReadFault{EACCES, 0, 0};
    return std::nullopt;
  });
  for (int i = 0; i < 3; i++) {
    call("requestFirebaseRemoteConfig", {NativeArg(std::in_place_type<int64_t>, 0)});
    // Another message in between, so the single report below cannot come merely from folding
    // identical neighbouring lines together.
    zk::log::get("other")->info("between fetches");
  }
  EXPECT_TRUE(pump().empty());
  EXPECT_EQ(logs_.count("remote_config.json: Permission denied; keeping the values fetched before"), 1u);
  EXPECT_EQ(remote("count"), "4");
}

TEST_F(DesktopSdkTest, ServerTimeComesFromTheSystemClockAndFailsOffline) {
  using namespace std::chrono;
  const int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  call("requestServerTime");
  auto got = pump();
  ASSERT_EQ(got.size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix test.
  ASSERT_EQ(got[0].rfind("ServerTimeRequestSuccess(", 0), 0u);
  // The prefix "ServerTimeRequestSuccess(" is 25 characters long. stoll stops at the closing
  // bracket.
  const int64_t t = std::stoll(got[0].substr(25));
  EXPECT_GE(t, before);
  // Both times are in milliseconds, so the answer may be up to a minute later than the start.
  EXPECT_LT(t, before + 60'000);

  // Tells the SDK itself, not the shared reachability object that other tests switch.
  sdk->setOffline(true);
  call("requestServerTime");
  EXPECT_EQ(
      pump(),
      Calls{
          R"(ServerTimeRequestFailed({"id":24,"name":"ServerTimeRequestError","message":"Error retrieving server time"}))"});
}

TEST_F(DesktopSdkTest, TrackEventAppendsOneJsonObjectPerLine) {
  call("trackEvent", {nativeText("levelStart"), nativeText(R"({"level":"3","b":1})")});
  call("trackEvent", {nativeText("noParams"), NativeArg()});
  std::ifstream in(dataDir() / DesktopNativeSdk::kEventsFile);
  // ordered_json keeps keys as written. The plain json type sorts them, which would put "b" before
  // "level" and spoil the order check below.
  std::vector<nlohmann::ordered_json> lines;
  // A line that is not a complete JSON value makes parse throw, which fails the test.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "levelStart");
  EXPECT_TRUE(lines[0]["time"].is_number_integer());
  EXPECT_EQ(lines[0]["params"].dump(), R"({"level":"3","b":1})") << "the payload keeps its key order";
  EXPECT_TRUE(lines[1]["params"].is_null());
  EXPECT_TRUE(received.empty());
}

TEST_F(DesktopSdkTest, ConsentValueAndIdsLiveInTheStoredPreferences) {
  EXPECT_EQ(call("getPrivValue"), "-1") << "nothing stored yet";
  call("savePrivValue", {NativeArg(std::in_place_type<int32_t>, 2)});
  const auto userId = call("getKovixUserId");
  ASSERT_TRUE(userId);
  EXPECT_EQ(userId->size(), 36u);
  EXPECT_EQ(call("getKovixUserId"), userId);
  // The device id is a value of its own, not the user id under another name.
  EXPECT_NE(call("getDeviceId"), userId);

  // A new SDK on the same stored preferences (the next launch) sees the same values.
  sdk = makeSdk();
  EXPECT_EQ(call("getPrivValue"), "2");
  EXPECT_EQ(call("getKovixUserId"), userId);
  // Opens the stored file separately while the SDK is still alive, so the id must already be on
  // disk.
  Preferences reread(dataDir() / "prefs.json");
  EXPECT_EQ(reread.getString(DesktopNativeSdk::kUserIdKey), *userId) << "written at once, not only at quit";
}

// The full callback for a video watched to its end. Its reason is "close"; one that is cut short
// reports "dismiss".
const char* const kWatched =
    R"(AdFinished({"type":"RewardVideo","reason":"close","reward":{"currencyName":"","currencyId":"","reward":0},"network":"desktop"}))";

TEST_F(DesktopSdkTest, RewardedVideoLoadsForItsTimeThenPlaysForItsLengthAndIsUsedUp) {
  play();
  EXPECT_EQ(pump(), Calls{"AdNotAvailable(RewardVideo)"}) << "nothing was loaded";

  request();
  EXPECT_TRUE(pump(1.0f).empty()) << "still loading";
  request();
  // 1.0 + 0.9 is 1.9 seconds, just short of the 2-second load. The next 0.2 passes it, so the load
  // is timed from the first request.
  EXPECT_TRUE(pump(0.9f).empty()) << "a second request does not restart the load or answer twice";
  EXPECT_EQ(pump(0.2f), Calls{"AdAvailable(RewardVideo)"});
  request();
  EXPECT_EQ(pump(), Calls{"AdAvailable(RewardVideo)"}) << "a loaded video answers at once";

  play();
  // Playing uses up the loaded video, so its absence is reported right after the start. This pump
  // also plays 1 of the 3 seconds.
  EXPECT_EQ(pump(1.0f), (Calls{"AdStart()", "AdNotAvailable(RewardVideo)"})) << "the loaded one is used up";
  EXPECT_TRUE(sdk->videoPlaying());
  EXPECT_FLOAT_EQ(sdk->videoSecondsLeft(), 2.0f);
  // 2.0 - 1.5 leaves half a second, so the video ends within the next pump.
  EXPECT_TRUE(pump(1.5f).empty());
  EXPECT_EQ(pump(1.0f), Calls{kWatched});
  EXPECT_FALSE(sdk->videoPlaying());

  play();
  EXPECT_EQ(pump(), Calls{"AdNotAvailable(RewardVideo)"}) << "a played video is used up";
  request();
  EXPECT_TRUE(pump(1.9f).empty()) << "the next video loads like the first";
  EXPECT_EQ(pump(0.2f), Calls{"AdAvailable(RewardVideo)"});
  play();
  // Takes out the callbacks of the start, so the next pump shows only what the dismissal sends.
  pump();
  sdk->dismissVideo();
  auto dismissed = pump();
  ASSERT_EQ(dismissed.size(), 1u);
  EXPECT_NE(dismissed[0].find(R"("reason":"dismiss")"), std::string::npos);
}

TEST_F(DesktopSdkTest, RewardedVideoRequestsFindNoneWithoutNetworkOrWithVideosSwitchedOff) {
  // atOnce is what the first short pump delivers after the request, and afterLoad what the pump
  // past the load time does.
  struct Case {
    const char* name;
    bool noVideos;
    bool offlineAtRequest;
    bool offlineAfterRequest;  // the network goes while the video loads
    Calls atOnce, afterLoad;
  };
  const Case cases[] = {
      {"online", false, false, false, {}, {"AdAvailable(RewardVideo)"}},
      {"offline", false, true, false, {"AdNotAvailable(RewardVideo)"}, {}},
      {"offline while loading", false, false, true, {}, {"AdNotAvailable(RewardVideo)"}},
      {"no videos", true, false, false, {"AdNotAvailable(RewardVideo)"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Options are handed over when the SDK is built, so each case sets them first and gets a new
    // SDK.
    options.noVideos = c.noVideos;
    sdk = makeSdk();
    reachability->setOnline(!c.offlineAtRequest);
    request();
    EXPECT_EQ(pump(), c.atOnce);
    // Stays offline if either flag is set: the "offline" case never comes back, and "offline while
    // loading" goes down here, after the request was accepted.
    reachability->setOnline(!c.offlineAfterRequest && !c.offlineAtRequest);
    EXPECT_EQ(pump(2.0f), c.afterLoad);
    play();
    // A video may start only in the case where one was reported available.
    EXPECT_EQ(sdk->videoPlaying(), c.afterLoad == Calls{"AdAvailable(RewardVideo)"});
    // The next case builds its SDK before it sets the network, so it should find it online.
    reachability->setOnline(true);
  }
}

TEST_F(DesktopSdkTest, AtAWindowAnEndedVideoWaitsForItsClose) {
  // Read when the SDK is built, so it has to be set before makeSdk().
  options.videoWaitsForClose = true;
  sdk = makeSdk();
  request();
  pump(2.0f);
  play();
  pump();
  // Too early: the video has just begun, and this close is not remembered for later.
  sdk->closeVideo();
  EXPECT_TRUE(pump(1.0f).empty()) << "closing before the end does nothing";
  EXPECT_FALSE(sdk->videoEnded());
  // More than 6 seconds have passed for a 3-second video, but its end alone sends no callback.
  EXPECT_TRUE(pump(5.0f).empty()) << "the ended video stays up";
  EXPECT_TRUE(sdk->videoEnded());
  EXPECT_FLOAT_EQ(sdk->videoSecondsLeft(), 0.0f);
  // Only now is the finish reported, with the same text as a video that closes by itself.
  sdk->closeVideo();
  EXPECT_EQ(pump(), Calls{kWatched});
  EXPECT_FALSE(sdk->videoPlaying());
}

TEST_F(DesktopSdkTest, OtherMethodsAnswerAsAnSdkWithNothingToOffer) {
  // An empty result means the method returned nothing, which differs from returning text such as
  // "{}" or "false".
  struct Case {
    const char* method;
    std::optional<std::string> result;
    Calls callbacks;
  };
  // Callback names are compared exactly as spelled here. An unknown method is quietly accepted,
  // with no result and no callback.
  const Case cases[] = {
      {"requestMoreApps", std::nullopt, {"AdNotAvailable(MoreApps)"}},
      {"showInterstitial", std::nullopt, {"AdNotAvailable(Interstitial)"}},
      {"requestBannerAd", std::nullopt, {"AdNotAvailable(Banner)"}},
      {"requestDailyBonus", std::nullopt, {"DailyBonusNotAvailable()"}},
      {"requestAssetBundles", std::nullopt, {"AssetBundlesNotAvailabl()"}},
      {"requestGameConfig", std::nullopt, {"ConfigUpdated()"}},
      {"getConfigAll", "{}", {}},
      {"isLoggedIn", "false", {}},
      {"registerDevice", std::nullopt, {}},
      {"noSuchMethod", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    EXPECT_EQ(call(c.method), c.result);
    EXPECT_EQ(pump(), c.callbacks);
  }
}

TEST_F(DesktopSdkTest, TheConsentCheckAnswersTrueAndStartingTheSdkAnswersNothing) {
  call("checkPrivacyPolicy");
  call("init", {NativeArg(std::in_place_type<bool>, true)});
  EXPECT_EQ(pump(), Calls{"PrivacyPolicyStatus(true)"}) << "init does not report";

  sdk = makeSdk();  // a start without a consent check
  call("init", {NativeArg(std::in_place_type<bool>, false)});
  EXPECT_TRUE(pump().empty());
}

TEST(FakeNativeSdk, RecordsCallsAndSendsCallbacksAtOnce) {
  // Unlike the desktop SDK this one has no pump step here: send() reaches the receiver before it
  // returns.
  FakeNativeSdk fake;
  std::vector<std::string> got;
  fake.setMessageReceiver(
      [&](std::string_view cb, std::string_view arg) { got.push_back(std::string(cb) + ":" + std::string(arg)); });
  fake.setResult("getPrivValue", "3");
  // One argument of each kind: text, null, bool, 32-bit and 64-bit integer. In the recorded call
  // the inner quote is escaped and the 64-bit value is marked with an L.
  const Args args = {nativeText("a\"b"), NativeArg(), NativeArg(std::in_place_type<bool>, true),
                     NativeArg(std::in_place_type<int32_t>, 5), NativeArg(std::in_place_type<int64_t>, 7)};
  // No result was set for this method, so nothing comes back, but the call is recorded all the
  // same.
  EXPECT_EQ(fake.call("m", args), std::nullopt);
  EXPECT_EQ(fake.call("getPrivValue", {}), "3");
  EXPECT_EQ(fake.callTexts(), (Calls{R"(m("a\"b", null, true, 5, 7L))", "getPrivValue()"}));
  fake.send("AdStart");
  EXPECT_EQ(got, Calls{"AdStart:"});
}

}  // namespace
}  // namespace zk::platform
