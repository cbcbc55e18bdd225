#include "game/ads/admob_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "game/publisher_sdk/kovix.h"
#include "platform/publisher_sdk/fake_native_sdk.h"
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
  const Case cases[] = {
      {"AdAvailable", "RewardVideo", true},     {"AdAvailable", "RewardVideo", true},
      {"AdNotAvailable", "Interstitial", true}, {"AdNotAvailable", "RewardVideo", false},
      {"AdAvailable", "Banner", false},         {"AdAvailable", "RewardVideo", true},
  };
  for (const Case& c : cases) {
    callback(c.callback, c.type);
    EXPECT_EQ(AdmobManager::IsVideoAvailable(), c.available) << c.callback << "(" << c.type << ")";
  }
  step();
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(AdmobManagerTest, AVideoIsRequestedEveryFiveSecondsWhileNoneIsAvailable) {
  AdmobManager::SetVideoAvailable(true);  // left from before this manager: not trusted
  step();
  EXPECT_FALSE(AdmobManager::IsVideoAvailable());
  EXPECT_EQ(requests(), 1u) << "the first request goes out on the first frame";
  stepSeconds(4.9f);
  EXPECT_EQ(requests(), 1u);
  stepSeconds(0.2f);
  EXPECT_EQ(requests(), 2u);
  callback("AdAvailable", "RewardVideo");
  stepSeconds(20);
  EXPECT_EQ(requests(), 2u) << "no request while a video is ready";
  callback("AdNotAvailable", "RewardVideo");
  step();
  EXPECT_EQ(requests(), 3u) << "the next frame asks again";
}

}  // namespace
