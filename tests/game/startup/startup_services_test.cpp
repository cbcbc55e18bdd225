#include <gtest/gtest.h>

#include "engine/core/atomic_write.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/profile/time_keeper.h"
#include "game/progression/vip_manager.h"
#include "game/publisher_sdk/kovix.h"
#include "game/settings/firebase_manager.h"
#include "game/settings/internet_connection_manager.h"
#include "game/settings/settings.h"
#include "game/settings/settings_const.h"
#include "game/settings/settings_diagnostics.h"
#include "game/settings/settings_manager.h"
#include "game/startup/startup.h"
#include "platform/publisher_sdk/desktop_native_sdk.h"
#include "tests/support/world_fixture.h"

namespace RuntimeSettings {
namespace {

using C = SettingsConst;

// The game's own start-up (the splash sequence) on the desktop stand-ins, as the game runs it.
class ServicesTest : public zk::testing::WorldFixture {
 protected:
  // The offline argument overrides the field in options. Start only begins the sequence, so up to
  // 600 frames are stepped until both services are ready, and the assertion tells success from
  // running out of frames. It leaves only this helper on failure, not the calling test.
  void start(bool offline = false, Startup::StartupOptions options = {}) {
    options.offline = offline;
    Startup::Start(world(), options);
    for (int i = 0; i < 600 && !(SettingsManager::IsReady && FirebaseManager::HasConfig); i++) step();
    ASSERT_TRUE(SettingsManager::IsReady && FirebaseManager::HasConfig);
  }
  // The old world is destroyed first, because plain assignment would build the new one while the
  // old is still alive. Files in the data directory carry over.
  void restart() {
    world_.reset();
    world_ = std::make_unique<zk::World>(zk::WorldOptions{dataDir(), 7});
  }
  void writeRemoteConfig(const std::string& text) {
    ASSERT_TRUE(zk::writeFileAtomic(dataDir() / zk::platform::DesktopNativeSdk::kRemoteConfigFile, text,
                                    {.createDirectories = true}));
  }
  std::string activeScene() { return world().activeScene() ? world().activeScene()->name() : ""; }
};

TEST_F(ServicesTest, EditingTheRemoteConfigFileChangesTheValuesOfTheNextStart) {
  writeRemoteConfig(R"({"pickupSpawnDelay": 0.8, "boostCount": 5, "testParameterString": "first"})");
  start();
  EXPECT_FLOAT_EQ(Settings::PickupSettings->GetFloat(C::PickupSpawnDelay), 0.8f);
  EXPECT_EQ(Settings::AbilitySettings->GetInt(C::BoostCount), 5);
  EXPECT_EQ(Settings::GameSettings->GetString(C::TestParamString), "first");
  EXPECT_FLOAT_EQ(Settings::PickupSettings->GetFloat(C::PickupSoftCurrencyChance), 0.5f) << "not in the file: local";

  // The diagnostic readout shows the test parameters in their default text forms.
  zk::GameObject* readout = make("Readout");
  auto* diag = readout->addComponent<SettingsTestReadout>();
  zk::ui::Label* labels[5];
  for (auto*& l : labels) l = make("Label")->addComponent<zk::ui::Label>();
  diag->intText = labels[0];
  diag->boolText = labels[1];
  diag->floatText = labels[2];
  diag->longText = labels[3];
  diag->stringText = labels[4];
  step(2);
  // Of the five test parameters the file sets only the string, so the other four labels show local
  // values.
  EXPECT_EQ(labels[0]->text(), "7");
  EXPECT_EQ(labels[1]->text(), "True");
  EXPECT_EQ(labels[2]->text(), "1.5");
  EXPECT_EQ(labels[3]->text(), "1234567890123");
  EXPECT_EQ(labels[4]->text(), "first");

  // The second file has no boostCount, so the 5 of the first start must not linger and the local 3
  // returns.
  writeRemoteConfig(R"({"pickupSpawnDelay": 1.2})");
  restart();
  start();
  EXPECT_FLOAT_EQ(Settings::PickupSettings->GetFloat(C::PickupSpawnDelay), 1.2f);
  EXPECT_EQ(Settings::AbilitySettings->GetInt(C::BoostCount), 3);
}

TEST_F(ServicesTest, OfflineRemoteKeysKeepTheirLocalValuesAndTimeKeepingFallsBackLoggedOnce) {
  // The file offers 0.8 although the start is offline; reading 0.4 below shows that it was not
  // used.
  writeRemoteConfig(R"({"pickupSpawnDelay": 0.8})");
  start(/*offline=*/true);
  EXPECT_FLOAT_EQ(Settings::PickupSettings->GetFloat(C::PickupSpawnDelay), 0.4f);
  EXPECT_EQ(Settings::AbilitySettings->GetInt(C::BoostCount), 3) << "never 0 offline";
  EXPECT_TRUE(Settings::GameSettings->GetBool(C::MiniGameEnabled));
  EXPECT_EQ(Settings::GameSettings->GetLong(C::DailyTimer), 86'400'000);
  stepSeconds(65.0f);
  // Without a server the server time stays 0 while LastTimeReceived takes the device clock. The
  // bound below only tells a real epoch time in milliseconds from zero or from a value in seconds.
  EXPECT_EQ(PlayerControl::TimeKeeper::CurrentServerTime, 0);
  EXPECT_GT(PlayerControl::TimeKeeper::LastTimeReceived, 1'600'000'000'000);
  EXPECT_EQ(logs_.count("time keeping follows the device clock"), 1u);
  EXPECT_FALSE(InternetConnectionManager::IsOnline);
}

TEST_F(ServicesTest, OnlineTheServerTimeArrivesAndTheServicesSurviveASceneLoad) {
  start();
  step(2);
  EXPECT_GT(PlayerControl::TimeKeeper::CurrentServerTime, 1'600'000'000'000);
  EXPECT_TRUE(InternetConnectionManager::IsOnline);
  for (int i = 0; i < 600 && activeScene() != "Game"; i++) step();
  ASSERT_EQ(activeScene(), "Game");
  for (const char* kept : {"Services", "KovixSDK"}) {
    zk::GameObject* go = world().find(kept);
    ASSERT_NE(go, nullptr) << kept;
    // Being found is not enough: the object must sit in the scene that a scene change leaves
    // alone.
    EXPECT_EQ(go->scene(), world().dontDestroyOnLoadScene()) << kept;
  }
  EXPECT_NE(world().find("Services")->getComponent<SettingsManager>(), nullptr);
  EXPECT_NE(world().find("KovixSDK")->getComponent<KovixSDK::Kovix>(), nullptr);
}

TEST_F(ServicesTest, AClockOffsetMovesTheDeviceClockAndTheServerTimeAlike) {
  // The offset is 10,800,000 ms, so each clock that follows it must read 1717239600000.
  constexpr int64_t kNow = 1717228800000, kOffset = 3 * 3600 * 1000;
  for (bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline: the device clock" : "online: the server time");
    restart();
    Startup::StartupOptions options;
    options.clock = [] { return kNow; };
    options.clockOffsetMs = kOffset;
    start(offline, options);
    step(2);
    EXPECT_EQ(PlayerControl::TimeKeeper::LastTimeReceived, kNow + kOffset);
    // Both clocks move together, so their difference stays 0; online, an offset applied to one
    // side only would show here as three hours.
    EXPECT_EQ(PlayerControl::TimeKeeper::LocalToServerDiff, 0);
    EXPECT_EQ(PlayerControl::TimeKeeper::CurrentServerTime, offline ? 0 : kNow + kOffset);
    // The daily allocation's day follows the same clock.
    ASSERT_TRUE(PlayerControl::VIPManager::Clock);
    EXPECT_EQ(PlayerControl::VIPManager::Clock().time_since_epoch(), std::chrono::milliseconds(kNow + kOffset));
  }
}

}  // namespace
}  // namespace RuntimeSettings
