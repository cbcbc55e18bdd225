/*
 * Follows the settings services from start to running: lookups filled over several frames,
 * defaults pushed to the native SDK, then remote fetches repeated while there is a connection. A
 * fake native SDK records the calls, and a fake network that begins disconnected decides when a
 * fetch may go out. Time is advanced by hand, so the checks can sit just before and just after a
 * frame or second that matters.
 */
#include <gtest/gtest.h>

#include "game/publisher_sdk/kovix.h"
#include "game/settings/firebase_manager.h"
#include "game/settings/settings.h"
#include "game/settings/settings_manager.h"
#include "platform/publisher_sdk/fake_native_sdk.h"
#include "platform/reachability/fake_reachability.h"
#include "tests/game/settings/remote_stub.h"
#include "tests/support/world_fixture.h"

namespace RuntimeSettings {
namespace {

using testing::entry;

class SettingsStartupTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    KovixSDK::Kovix::UseNativeSdk(native);
    zk::platform::Reachability::setCurrent(reachability);
    world().beginBatch();
    auto* go = make("Services");
    manager = go->addComponent<SettingsManager>();
    firebase = go->addComponent<FirebaseManager>();
    manager->GameSettings = std::make_shared<GameSettings>();
    manager->UISettings = std::make_shared<UISettings>();
    manager->MonetizationSettings = std::make_shared<MonetizationSettings>();
    manager->AbilitySettings = std::make_shared<Abilities::AbilitySettings>();
    manager->PickupSettings = std::make_shared<PickupSettings>();
    manager->SkinSettings = std::make_shared<Skins::SkinSettings>();
    world().endBatch();
    // Two assets share this key with the values 1 and 2, which lets the pushed defaults show whose
    // value survives.
    LocalSettingsData shared = entry("shared", SettingType::Int, true);
    shared.IntValue = 1;
    manager->GameSettings->_localProperties = {shared};
    shared.IntValue = 2;
    manager->PickupSettings->_localProperties = {shared, entry("pickupSpawnDelay", SettingType::Float, true)};
    manager->SkinSettings->Skins = {{"Duck", 500, 0, false}, {"Random", 0, 0, true}};
  }
  size_t fetches() const { return native->count("requestFirebaseRemoteConfig"); }

  std::shared_ptr<zk::platform::FakeNativeSdk> native = std::make_shared<zk::platform::FakeNativeSdk>();
  std::shared_ptr<zk::platform::FakeReachability> reachability =
      std::make_shared<zk::platform::FakeReachability>(false);
  SettingsManager* manager = nullptr;
  FirebaseManager* firebase = nullptr;
};

TEST_F(SettingsStartupTest, LookupsFillOneAssetPerFrameThenTheDefaultsArePushedAndTheSettingsAreReady) {
  FirebaseManager::StartInitialization();
  SettingsManager::StartInitialization();
  EXPECT_EQ(Settings::PickupSettings, manager->PickupSettings.get()) << "the registry is assigned at once";
  // The lookup is still empty, so even a configured key reads 0 and is reported as not defined.
  EXPECT_EQ(Settings::PickupSettings->GetFloat("pickupSpawnDelay"), 0.0f);
  EXPECT_TRUE(logs_.contains("PickupSettings:: (Pickups) Parameter (pickupSpawnDelay) not defined"));
  // The pickup asset is filled in the fifth frame, hence four frames with an empty lookup first. 5
  // + 6 = 11 frames are still not enough; the twelfth makes the settings ready with the defaults
  // pushed.
  step(4);
  EXPECT_EQ(manager->PickupSettings->LocalLookup.size(), 0u);
  step();
  EXPECT_EQ(manager->PickupSettings->LocalLookup.size(), 2u) << "step 5";
  EXPECT_EQ(manager->SkinSettings->LocalLookup.size(), 0u);
  step(6);
  EXPECT_FALSE(SettingsManager::IsReady);
  EXPECT_EQ(native->count("setFirebaseRemoteConfigDefaults"), 0u);
  step();
  EXPECT_TRUE(SettingsManager::IsReady) << "step 12";
  ASSERT_EQ(native->count("setFirebaseRemoteConfigDefaults"), 1u);
  EXPECT_EQ(
      native->calls().back().text(),
      R"(setFirebaseRemoteConfigDefaults("{\"shared\":2,\"pickupSpawnDelay\":0.0,\"Duck_SkinUnlockType\":0,\"Duck_Value\":500}"))")
      << "the later asset's value of a shared key; the randomiser skin has no keys";
}

TEST_F(SettingsStartupTest, WithoutNetworkTheConfigTimesOutAfterTwoSecondsAndTheFirstFetchWaitsForAConnection) {
  FirebaseManager::StartInitialization();
  FirebaseManager::StartFetching({});
  // 1.9 s and then 2.1 s enclose the two-second limit for the config; by the later check for
  // fetches 5 s have passed.
  stepSeconds(1.9f);
  EXPECT_FALSE(FirebaseManager::HasConfig);
  stepSeconds(0.2f);
  EXPECT_TRUE(FirebaseManager::HasConfig);
  stepSeconds(2.9f);
  EXPECT_EQ(fetches(), 0u);
  EXPECT_GT(reachability->queries(), 200) << "asked again every frame";

  reachability->set(true);
  step();
  ASSERT_EQ(fetches(), 1u) << "the first frame with a connection";
  EXPECT_EQ(native->calls().back().text(), "requestFirebaseRemoteConfig(432000000000L)");
  // The period is 15 minutes, or 900 s: 899 s after the fetch is too early and 900.5 s is past it.
  stepSeconds(899.0f, 0.25f);
  EXPECT_EQ(fetches(), 1u);
  stepSeconds(1.5f, 0.25f);
  EXPECT_EQ(fetches(), 2u) << "every FetchEachXMinutes";
}

TEST_F(SettingsStartupTest, ARemoteConfigArrivalMarksTheConfigAndTellsItsListeners) {
  FirebaseManager::StartInitialization();
  FirebaseManager::StartInitialization();  // one handler only
  int fetched = 0;
  FirebaseManager::NewConfigFetched.Subscribe([&] { fetched++; }).addTo(manager);
  KovixSDK::Kovix::Instance()->DispatchCallback("FirebaseRemoteConfigUpdated", "");
  EXPECT_TRUE(FirebaseManager::HasConfig);
  step();
  EXPECT_EQ(fetched, 1);
}

TEST_F(SettingsStartupTest, ANonPositivePeriodNeverFetchesEveryFrame) {
  firebase->_firebaseSettings.FetchEachXMinutes = 0;
  reachability->set(true);
  FirebaseManager::StartFetching({});
  step(120);
  EXPECT_EQ(fetches(), 1u);
  EXPECT_TRUE(logs_.contains("FetchEachXMinutes is 0"));
}

TEST_F(SettingsStartupTest, TheFetchLoopEndsWithItsComponent) {
  reachability->set(true);
  FirebaseManager::StartFetching({});
  step();
  firebase->setEnabled(false);
  // 901 s is just past the 900 s period, so a loop still alive would have fetched again.
  stepSeconds(901.0f, 0.25f);
  EXPECT_EQ(fetches(), 1u);
}

TEST(FirebaseSettings, CacheExpirationIsTheRefreshTimeInTicks) {
  // A tick is 100 ns, so this is 43,200 s, or twelve hours.
  EXPECT_EQ(FirebaseManager::CacheExpirationTicks({}), 432000000000);
  // The closing 1 and 30 are minutes and seconds: 90 s times 10,000,000 ticks gives 900,000,000.
  EXPECT_EQ(FirebaseManager::CacheExpirationTicks({15, 10, 0, 1, 30}), 900000000);
}

}  // namespace
}  // namespace RuntimeSettings
