/*
 * Checks which clock the time keeper follows: the server's after an answer, the device's after a
 * failure or without a network. The device clock is a function the fixture supplies, and it stands
 * still unless a test moves it, so exact values can be expected. Answers and failures are sent
 * through the Kovix callbacks, and their effect is checked without a frame in between.
 */
#include <gtest/gtest.h>

#include "game/profile/time_keeper.h"
#include "game/publisher_sdk/kovix.h"
#include "platform/publisher_sdk/fake_native_sdk.h"
#include "platform/reachability/fake_reachability.h"
#include "tests/support/world_fixture.h"

namespace PlayerControl {
namespace {

constexpr int64_t kDeviceNow = 1'700'000'000'000;

class TimeKeeperTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    KovixSDK::Kovix::UseNativeSdk(native);
    zk::platform::Reachability::setCurrent(reachability);
    auto* go = make("Services");
    go->addComponent<TimeKeeper>();
    TimeKeeper::DeviceClock = [this] { return deviceNow; };
    TimeKeeper::NewTimeReceived.Subscribe([this] { updates++; }).addTo(go->getComponent<TimeKeeper>());
  }
  void answer(int64_t serverTime) {
    KovixSDK::Kovix::Instance()->DispatchCallback("ServerTimeRequestSuccess", std::to_string(serverTime));
  }
  void fail() {
    KovixSDK::Kovix::Instance()->DispatchCallback(
        "ServerTimeRequestFailed",
        R"({"id":24,"name":"ServerTimeRequestError","message":"Error retrieving server time"})");
  }

  std::shared_ptr<zk::platform::FakeNativeSdk> native = std::make_shared<zk::platform::FakeNativeSdk>();
  std::shared_ptr<zk::platform::FakeReachability> reachability = std::make_shared<zk::platform::FakeReachability>(true);
  int64_t deviceNow = kDeviceNow;
  int updates = 0;
};

TEST_F(TimeKeeperTest, StartingWithoutNetworkFollowsTheDeviceClockAndSaysSoOnce) {
  reachability->set(false);
  TimeKeeper::StartInitialization();
  EXPECT_EQ(TimeKeeper::LastTimeReceived, kDeviceNow);
  EXPECT_EQ(TimeKeeper::LastTimeReceivedWithDiff(), kDeviceNow);
  EXPECT_EQ(TimeKeeper::CurrentLocalTime, kDeviceNow);
  EXPECT_EQ(TimeKeeper::CurrentServerTime, 0);
  EXPECT_EQ(TimeKeeper::LocalToServerDiff, 0);
  step();
  EXPECT_EQ(updates, 2) << "the start's own update and the first request's fallback";
  stepSeconds(61.0f);
  // Requests at about 20, 40 and 60 s each fall back to the device clock, which adds three updates
  // to the two from the start.
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(native->count("requestServerTime"), 0u);
  EXPECT_EQ(logs_.count("time keeping follows the device clock"), 1u);
}

TEST_F(TimeKeeperTest, ServerAnswersKeepTheDistanceToTheDeviceClock) {
  TimeKeeper::StartInitialization();
  EXPECT_EQ(native->count("requestServerTime"), 1u) << "the first request goes out at once";
  struct Case {
    int64_t offset;  // server - device
    int64_t diff;
  };
  // The distance is kept without its sign, so -5000 and 5000 both give 5000. The third case is
  // 16,777,217 away, the first whole number a 32-bit float can't hold, and the expected distance
  // is the neighbouring 16,777,216.
  const Case cases[] = {{-5000, 5000}, {5000, 5000}, {-((1 << 24) + 1), 1 << 24}, {0, 0}};
  for (const Case& c : cases) {
    answer(kDeviceNow + c.offset);
    EXPECT_EQ(TimeKeeper::CurrentServerTime, kDeviceNow + c.offset);
    EXPECT_EQ(TimeKeeper::LastTimeReceived, kDeviceNow + c.offset);
    EXPECT_EQ(TimeKeeper::LocalToServerDiff, c.diff) << c.offset;
    EXPECT_EQ(TimeKeeper::LastTimeReceivedWithDiff(), kDeviceNow + c.offset + c.diff);
  }
}

TEST_F(TimeKeeperTest, AFailureReturnsToTheDeviceClockButKeepsTheLastDistance) {
  TimeKeeper::StartInitialization();
  answer(kDeviceNow - 5000);
  deviceNow += 1000;
  fail();
  EXPECT_EQ(TimeKeeper::LocalToServerDiff, 5000);
  EXPECT_EQ(TimeKeeper::CurrentServerTime, kDeviceNow - 5000);
  EXPECT_EQ(TimeKeeper::LastTimeReceived, kDeviceNow + 1000);
  // The kept distance isn't added after a failure; adding it would give 6000 over the starting
  // time rather than 1000.
  EXPECT_EQ(TimeKeeper::LastTimeReceivedWithDiff(), kDeviceNow + 1000);
  EXPECT_TRUE(logs_.contains("the server time request failed (ServerTimeRequestError)"));
}

TEST_F(TimeKeeperTest, RequestsGoOutEveryTwentySecondsAndOneFrame) {
  TimeKeeper::StartInitialization();
  // The checks fall at 19.9, 20.1, 39.1 and 40.6 s, so the second and third request are each
  // caught between two of them.
  stepSeconds(19.9f);
  EXPECT_EQ(native->count("requestServerTime"), 1u);
  stepSeconds(0.2f);
  EXPECT_EQ(native->count("requestServerTime"), 2u);
  stepSeconds(19.0f);
  EXPECT_EQ(native->count("requestServerTime"), 2u);
  stepSeconds(1.5f);
  EXPECT_EQ(native->count("requestServerTime"), 3u) << "20 s plus a frame apart, answered or not";
}

}  // namespace
}  // namespace PlayerControl
