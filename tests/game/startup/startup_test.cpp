#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "game/profile/player_profile.h"
#include "game/profile/save_file.h"
#include "game/run/run_links.h"
#include "game/settings/firebase_manager.h"
#include "game/settings/settings_manager.h"
#include "game/startup/splash_manager.h"
#include "game/startup/startup.h"
#include "platform/cloud/fake_key_value_store.h"
#include "platform/game_services/fake_game_services.h"
#include "platform/publisher_sdk/fake_native_sdk.h"
#include "tests/support/recorded_desktop_sdk.h"
#include "tests/support/world_fixture.h"

namespace Startup {
namespace {

using PlayerControl::PlayerProfile;

class StartupTest : public zk::testing::WorldFixture {
 protected:
  std::string activeScene() { return world().activeScene() ? world().activeScene()->name() : ""; }
  bool exists(const char* name) { return world().find(name) != nullptr; }
  SplashManager* splash() { return world().findObjectOfType<SplashManager>(); }
  // Steps until the condition holds; false after `seconds`.
  template <class F>
  bool stepUntil(F condition, float seconds) {
    double end = world().time().time + seconds;
    while (!condition()) {
      if (world().time().time > end) return false;
      step();
    }
    return true;
  }
};

TEST_F(StartupTest, ConsentStartsTheServicesOnePerFrameThenTheGameSceneLoads) {
  auto sdk = std::make_shared<zk::platform::FakeNativeSdk>();
  zk::platform::KeyValueStore::setCurrent(std::make_shared<zk::platform::FakeKeyValueStore>());
  zk::platform::GameServices::setCurrent(std::make_shared<zk::platform::FakeGameServices>());
  StartupOptions options;
  options.nativeSdk = sdk;
  Start(world(), options);
  step();
  EXPECT_EQ(activeScene(), "Splash");
  ASSERT_NE(world().find("GameTitle"), nullptr);
  EXPECT_EQ(world().find("GameTitle")->getComponent<zk::ui::Label>()->text(), "ZARNOK");
  EXPECT_FALSE(exists("KovixSDK"));
  step(2);
  EXPECT_TRUE(exists("KovixSDK")) << "the SDK object comes two frames after the loader";
  EXPECT_EQ(sdk->count("checkPrivacyPolicy"), 1u);
  EXPECT_EQ(sdk->count("init"), 0u) << "the SDK starts on consent";

  // No consent yet, or refused: the splash scene stays.
  step(30);
  sdk->send("PrivacyPolicyStatus", "false");
  step(5);
  ASSERT_NE(splash(), nullptr);
  EXPECT_EQ(splash()->CurrentPhase(), SplashManager::Phase::WaitingForConsent);
  EXPECT_TRUE(world().find("KovixImage"));

  sdk->send("PrivacyPolicyStatus", "true");
  EXPECT_EQ(sdk->count("init"), 1u);
  EXPECT_EQ(splash()->CompletedSteps(), 1) << "the first step runs with the status";
  EXPECT_FALSE(world().find("KovixImage")) << "the logo is hidden";
  for (int stepNo = 2; stepNo <= 5; stepNo++) {
    step();
    EXPECT_EQ(splash()->CompletedSteps(), stepNo);
  }
  sdk->send("PrivacyPolicyStatus", "true");  // a second report starts nothing new
  EXPECT_EQ(splash()->CompletedSteps(), 5);

  ASSERT_TRUE(stepUntil([&] { return activeScene() == "Game"; }, 5)) << "phase " << int(splash()->CurrentPhase());
  EXPECT_TRUE(PlayerProfile::IsReady());
  EXPECT_TRUE(RuntimeSettings::SettingsManager::IsReady);
  EXPECT_TRUE(RuntimeSettings::FirebaseManager::HasConfig);
  // What survives the scene change, and what does not.
  for (const char* kept : {"PlayerProfile", "KovixSDKLoader", "KovixSDK", "Services", "GameServices", "VIPManager"})
    EXPECT_TRUE(exists(kept)) << kept;
  for (const char* gone : {"SplashManager", "SplashCanvas", "GameTitle"}) EXPECT_FALSE(exists(gone)) << gone;
  step();
  EXPECT_TRUE(logs_.contains("daily allocation of")) << "the game scene's allocation ran";
  // The run reports to the profile through its links.
  PlayerControl::RunLinks::get().reportNewScore(640);
  step(2);
  EXPECT_EQ(PlayerProfile::HighScore(), 640);
}

TEST_F(StartupTest, OnTheDesktopStandInsTheGameStartsOnlineAndOfflineAndKeepsItsSave) {
  for (bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline" : "online");
    world_ = std::make_unique<zk::World>(zk::WorldOptions{dataDir() / (offline ? "off" : "on"), 7});
    StartupOptions options;
    options.offline = offline;
    zk::platform::DesktopNativeSdkOptions desktop;
    desktop.dataDir = world().dataDir();
    desktop.offline = offline;
    auto sdk = std::make_shared<zk::testing::RecordedDesktopSdk>(desktop);
    options.nativeSdk = sdk;
    Start(world(), options);
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "Game"; }, 10));
    step();
    // Consent goes through the native check, answered once: the SDK starts exactly once.
    for (const char* method : {"checkPrivacyPolicy", "init", "registerDevice", "requestPackages"})
      EXPECT_EQ(sdk->count(method), 1u) << method;
    options.nativeSdk = nullptr;  // the next launch makes its own
    EXPECT_GT(PlayerProfile::SoftCurrency(), 0) << "the daily allocation";
    PlayerProfile::NewScore.Fire(321);
    step(2);
    world().sendApplicationPause(true);
    const auto save = world().dataDir() / "Persistence" / "LocalData.dat";
    auto file = PlayerControl::ReadSaveFile(save);
    ASSERT_EQ(file.status, PlayerControl::SaveFileRead::Status::Read);
    EXPECT_EQ(file.document.rootClass()->typeName, "PlayerControl.PlayerProfileData");
    EXPECT_EQ(std::filesystem::exists(world().dataDir() / "cloud" / "local-player.json"), !offline);

    // The next launch starts from the save.
    world_ = std::make_unique<zk::World>(zk::WorldOptions{world().dataDir(), 8});
    Start(world(), options);
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "Game"; }, 10));
    EXPECT_EQ(PlayerProfile::HighScore(), 321);
  }
}

TEST_F(StartupTest, ALaunchSweepsTheTemporariesOfKilledSavesFromEveryFolderTheGameWrites) {
  const auto data = dataDir() / "launch";
  const char* planted[] = {".prefs.json.tmp-Ab12Cd",
                           "Persistence/.LocalData.dat.tmp-x9Y8z7",
                           "Persistence/.Alloc.dat.tmp-000aaa",
                           "cloud/.local-player.json.tmp-Qw3Er4",
                           "cloud/local-player.json.tmp-31337",
                           "game_services/.local-player.json.tmp-Zx5Cv6"};
  for (const char* name : planted) {
    std::filesystem::create_directories((data / name).parent_path());
    std::ofstream(data / name) << "torn";
    std::filesystem::last_write_time(data / name,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
  }
  world_ = std::make_unique<zk::World>(zk::WorldOptions{data, 7});
  Start(world());
  ASSERT_TRUE(stepUntil([&] { return activeScene() == "Game"; }, 10));
  step();
  for (const char* name : planted) EXPECT_FALSE(std::filesystem::exists(data / name)) << name;
}

}  // namespace
}  // namespace Startup
