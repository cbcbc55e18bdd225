#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "engine/core/file_read.h"
#include "engine/core/game_object.h"
#include "engine/core/json_reader.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "game/profile/player_profile.h"
#include "game/profile/profile_data_serializer.h"
#include "game/profile/save_file.h"
#include "game/profile/skin_catalogue.h"
#include "game/profile/syncronized_property.h"
#include "game/progression/vip_manager.h"
#include "game/publisher_sdk/kovix_tracking.h"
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

namespace testing {
std::string fileText(const std::filesystem::path& file) { return zk::readWholeFile(file).value_or(""); }
}  // namespace testing

class StartupTest : public zk::testing::WorldFixture {
 protected:
  std::string activeScene() { return world().activeScene() ? world().activeScene()->name() : ""; }
  bool exists(const char* name) { return world().find(name) != nullptr; }
  SplashManager* splash() { return world().findObjectOfType<SplashManager>(); }
  // Steps until the condition holds; false after `seconds`.
  template <class F>
  bool stepUntil(F condition, float seconds) {
    // The limit counts the world's own time, so it does not depend on the speed of the machine. A
    // condition that already holds costs no frame, and after each step the condition is tested
    // before the limit, so success in the last frame still counts.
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
  // Consent is lacking in two ways: thirty frames of silence, then a refusal. Neither ends the
  // wait, so the later true continues from the same phase.
  sdk->send("PrivacyPolicyStatus", "false");
  step(5);
  ASSERT_NE(splash(), nullptr);
  EXPECT_EQ(splash()->CurrentPhase(), SplashManager::Phase::WaitingForConsent);
  EXPECT_TRUE(world().find("KovixImage"));

  // The status is handled inside send: init is counted and the first step is done before another
  // frame runs. Each further frame completes one more step, so steps 2 to 5 take four frames.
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

  // The phase in the message is read only when the assertion fails. On success the splash manager
  // may already be gone, and reading it then would go through a null pointer.
  ASSERT_TRUE(stepUntil([&] { return activeScene() == "Game"; }, 5)) << "phase " << int(splash()->CurrentPhase());
  EXPECT_TRUE(PlayerProfile::IsReady());
  EXPECT_TRUE(RuntimeSettings::SettingsManager::IsReady);
  EXPECT_TRUE(RuntimeSettings::FirebaseManager::HasConfig);
  // The skins' settings keys come from the one catalogue the profile reads too.
  const auto& skinKeys = RuntimeSettings::SettingsManager::Instance()->SkinSettings->LocalLookup;
  // The settings key is built from the skin's name, Duck, while the catalogue is asked by id,
  // skin_duck; equal values show that both sides describe the same skin.
  EXPECT_EQ(skinKeys.at("Duck_Value").LongValue,
            Skins::SkinCatalogue::Current()->GetSkinById("skin_duck")->ValueToUnlock);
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
  // The gearbox reads bought levels under the ids the profile keeps them by.
  PlayerProfile::UpgradeAbility("acceleration");
  // A bought ability reads level 1 and one that was not bought reads 0, which also shows that the
  // purchase touched no other ability.
  EXPECT_EQ(PlayerControl::RunLinks::get().upgradeLevel("acceleration"), 1);
  EXPECT_EQ(PlayerControl::RunLinks::get().upgradeLevel("speed"), 0);
}

TEST_F(StartupTest, OnTheDesktopStandInsTheGameStartsOnlineAndOfflineAndKeepsItsSave) {
  for (bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline" : "online");
    // Each pass gets its own directory, so the offline pass cannot find the save or the cloud copy
    // of the online one.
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
    // The 321 is followed through the rest of the pass: fired as a new score, saved on the pause,
    // and read back as the high score of the second launch.
    PlayerProfile::NewScore.Fire(321);
    step(2);
    world().sendApplicationPause(true);
    const auto save = world().dataDir() / "Persistence" / "LocalData.dat";
    auto file = PlayerControl::ReadSaveFile(save);
    ASSERT_EQ(file.status, PlayerControl::SaveFileRead::Status::Read);
    EXPECT_EQ(file.document.rootClass()->typeName, "PlayerControl.PlayerProfileData");
    // Comparing with !offline checks both sides at once: the cloud copy must exist after an online
    // launch and must be absent after an offline one.
    EXPECT_EQ(std::filesystem::exists(world().dataDir() / "cloud" / "local-player.json"), !offline);

    // The next launch starts from the save.
    world_ = std::make_unique<zk::World>(zk::WorldOptions{world().dataDir(), 8});
    Start(world(), options);
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "Game"; }, 10));
    EXPECT_EQ(PlayerProfile::HighScore(), 321);
  }
}

// One stray byte in a string of the save (a skin id, a key of the synchronised properties) used to make the
// cloud copy's and the event log's JSON writers throw on every online launch. Each string member in turn.
TEST_F(StartupTest, AByteThatIsNotUtf8InAnyStringOfTheSaveDoesNotStopAnOnlineLaunch) {
  using PlayerControl::PlayerProfileData;
  // put plants the marker zqzq in one string member of the record, so that its first byte can be
  // found in the serialised bytes and spoilt.
  struct Case {
    const char* member;
    std::function<void(PlayerProfileData&)> put;
  };
  const std::vector<Case> cases = {
      {"_currentSkin", [](PlayerProfileData& p) { p.SetCurrentSkin("zqzq"); }},
      {"_currentRandomSkin", [](PlayerProfileData& p) { p.SetCurrentRandomSkin("zqzq"); }},
      {"_currentCharacter", [](PlayerProfileData& p) { p.SetCurrentCharacter("zqzq"); }},
      {"UnlockedSkins", [](PlayerProfileData& p) { p.UnlockedSkins.add("zqzq"); }},
      {"_upgradeLookup", [](PlayerProfileData& p) { p.UpgradeLookup().add("zqzq", 2); }},
      {"_idBuffer", [](PlayerProfileData& p) { p.IdBuffer().add("zqzq"); }},
      {"_syncProps",
       [](PlayerProfileData& p) {
         // The marker goes in twice here, as the key of the entry and as the property's own Key;
         // the search below spoils whichever comes first in the bytes.
         auto prop = std::make_shared<PlayerControl::LongSyncronizedProperty>();
         prop->Key = "zqzq";
         p.SyncProps().add("zqzq", prop);
       }},
  };
  // The text expected after the repair: U+FFFD is EF BF BD in UTF-8, followed by the three letters
  // that remain of zqzq.
  const std::string replacement =
      "\xEF\xBF\xBD"
      "qzq";
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    const auto dir = dataDir() / ("utf8-" + std::to_string(n++));
    const auto save = dir / "Persistence" / "LocalData.dat";
    {
      world_ = std::make_unique<zk::World>(zk::WorldOptions{dir, 7});
      PlayerProfileData p;
      p.InitSyncProperties();
      c.put(p);
      auto bytes = PlayerControl::ProfileDataSerializer::Serialize(p);
      ASSERT_TRUE(bytes);
      std::string text(bytes->begin(), bytes->end());
      const auto at = text.find("zqzq");
      ASSERT_NE(at, std::string::npos);
      // The byte 0xFF never occurs in UTF-8. It replaces one letter by one byte, so the sizes
      // stored in the file still hold and only the text is bad.
      text[at] = '\xFF';
      std::filesystem::create_directories(save.parent_path());
      std::ofstream(save, std::ios::binary) << text;
    }
    logs_.clear();
    world_ = std::make_unique<zk::World>(zk::WorldOptions{dir, 7});
    Start(world(), StartupOptions{});
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "Game"; }, 10));
    // These calls carry the loaded strings to the JSON writers: the unlock and the event use the
    // current skin and rider, the frames after them leave room for a cloud merge, and the pause
    // saves the profile.
    PlayerProfile::NewScore.Fire(321);
    PlayerProfile::UnlockSkin(PlayerProfile::CurrentSkin(), true);
    KovixSDK::KovixTracking::CustomEvent("savedStrings")
        .AddCustomParameter("skin", PlayerProfile::CurrentSkin())
        .AddCustomParameter("character", PlayerProfile::CurrentCharacter())
        .Track(true);
    step(2);
    stepSeconds(6);  // one periodic merge with the cloud copy
    world().sendApplicationPause(true);
    step();
    world_.reset();  // the cloud store's last write runs here

    EXPECT_EQ(logs_.count("not UTF-8"), 1u) << "one line for the file";
    auto cloud = zk::json::tryReadFile(dir / "cloud" / "local-player.json");
    ASSERT_TRUE(cloud) << cloud.error.describe();
    std::ifstream events(dir / "events.jsonl");
    int lines = 0;
    // Events stand one to a line and are parsed separately. The count after the loop keeps a
    // missing or empty file from passing unnoticed.
    for (std::string line; std::getline(events, line); lines++)
      EXPECT_TRUE(zk::json::tryParse(line, "events.jsonl")) << line;
    EXPECT_GT(lines, 0);
    auto reread = PlayerControl::ReadSaveFile(save);
    ASSERT_EQ(reread.status, PlayerControl::SaveFileRead::Status::Read);
    auto record = PlayerControl::ProfileDataSerializer::FromDocument(reread.document);
    ASSERT_TRUE(record && *record);
    EXPECT_EQ((*record)->HighScore(), 321);
    const std::string written = testing::fileText(save);
    // The member is a plain character pointer, so it is compared through a std::string; comparing
    // two pointers would compare addresses. The _idBuffer case is excused from showing the
    // repaired text in the new save.
    EXPECT_TRUE(c.member == std::string("_idBuffer") || written.find(replacement) != std::string::npos)
        << "the string is kept with U+FFFD in place of the stray byte";
  }
}

// A file read at start that cannot be read (no permission, an I/O error part way) says nothing about its
// bytes: it must not be kept aside as damaged, nor written over for the rest of the launch. Each file in turn,
// with the fault injected into the file reader; a launch without the fault shows each file is written.
TEST_F(StartupTest, AFileThatCannotBeReadIsLeftUntouchedAndNotWrittenOverThisLaunch) {
  const std::vector<std::filesystem::path> files = {"Persistence/LocalData.dat", "Persistence/Alloc.dat", "prefs.json",
                                                    "cloud/local-player.json", "game_services/local-player.json"};
  // A second launch on the next day that changes what each file holds.
  auto launch = [&](const std::filesystem::path& dir, std::int64_t score) {
    world_ = std::make_unique<zk::World>(zk::WorldOptions{dir, 7});
    Start(world(), StartupOptions{});
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "Game"; }, 10));
    // The score feeds the profile, the preferences and, divided by ten, the reported progress.
    // Launches with 100, 200 and 300 therefore each have something new to write.
    PlayerProfile::NewScore.Fire(score);
    world().preferences().setInt("launch", int(score));
    zk::platform::GameServices::current()->reportProgress("explorer", double(score) / 10, nullptr);
    step(2);
    stepSeconds(6);
    world().sendApplicationPause(true);
    step();
    world_.reset();
  };
  auto bytesOf = [](const std::filesystem::path& f) { return zk::readWholeFile(f).value_or("<none>"); };
  for (const auto& file : files) {
    // The first fault refuses to open the file. The second has an openError of 0, so the file
    // opens and the read fails instead, which a check of the open alone would not notice.
    for (const zk::FileReadFault fault : {zk::FileReadFault{EACCES, 0, 0}, zk::FileReadFault{0, EIO, 3}}) {
      SCOPED_TRACE(file.string() + (fault.openError ? " (no permission)" : " (read error)"));
      // The parent folder is part of the name because local-player.json occurs in two folders, and
      // openError separates the two faults, so no pass meets files from another.
      const auto dir = dataDir() / ("faulty-" + std::to_string(fault.openError) + "-" + file.filename().string() +
                                    file.parent_path().filename().string());
      const auto path = dir / file;
      // The clock is fixed on day 20000 and moved to 20001 and 20002 for the later launches. On
      // the same day no new allocation would be due, and an unchanged Alloc.dat would prove
      // nothing.
      PlayerControl::VIPManager::Clock = [] {
        return std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
      };
      launch(dir, 100);
      const std::string before = bytesOf(path);
      ASSERT_NE(before, "<none>") << "the first launch writes every file";
      {
        // The fault hits one path and lasts only for this block. Other files read normally, and
        // the comparisons before and after the block see the real bytes.
        zk::ScopedFileReadFault inject([&](const std::filesystem::path& p) -> std::optional<zk::FileReadFault> {
          if (p == path) return fault;
          return std::nullopt;
        });
        logs_.clear();
        PlayerControl::VIPManager::Clock = [] {
          return std::chrono::system_clock::time_point(std::chrono::hours(24 * 20001));
        };
        launch(dir, 200);
      }
      EXPECT_EQ(bytesOf(path), before);
      int aside = 0;
      for (const auto& e : std::filesystem::directory_iterator(path.parent_path()))
        aside += e.path().filename().string().find(".bad-") != std::string::npos;
      EXPECT_EQ(aside, 0) << "nothing is kept aside";
      size_t lines = 0;
      // Counts records of warning level or above that name the path. Exactly one means the failure
      // is reported but not repeated when later saves are held back.
      for (const auto& r : logs_.records())
        lines += r.level >= spdlog::level::warn && r.text.find(path.string()) != std::string::npos;
      EXPECT_EQ(lines, 1u) << "one line tells of it";
      if (file.filename() == "Alloc.dat") {
        EXPECT_FALSE(logs_.contains("daily allocation of")) << "the day of the last grant is unknown: no grant";
      }

      // The same launch without the fault does write the file.
      PlayerControl::VIPManager::Clock = [] {
        return std::chrono::system_clock::time_point(std::chrono::hours(24 * 20002));
      };
      launch(dir, 300);
      EXPECT_NE(bytesOf(path), before);
    }
  }
}

TEST_F(StartupTest, ARefusedSaveIsKeptAsideAndThePlayerIsToldOnce) {
  const auto dir = dataDir() / "refused";
  const auto save = dir / "Persistence" / "LocalData.dat";
  std::filesystem::create_directories(save.parent_path());
  // This file can be read, but its content is not a save. That is the difference from the read
  // faults above: here the bytes are known to be bad, so the file is moved aside.
  std::ofstream(save, std::ios::binary) << "not a save at all";
  world_ = std::make_unique<zk::World>(zk::WorldOptions{dir, 7});
  Start(world(), StartupOptions{});
  ASSERT_TRUE(stepUntil([&] { return activeScene() == "Game"; }, 10));
  step();
  zk::GameObject* notice = world().find("SaveNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(notice->transform().find("Text")->gameObject()->getComponent<zk::ui::Label>()->text().find("kept aside"),
            std::string::npos);
  // The pause has a new save written under the original name, beside the kept one, for the second
  // launch to read.
  world().sendApplicationPause(true);
  std::filesystem::path aside;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test; whatever follows .bad- is left open.
  for (const auto& e : std::filesystem::directory_iterator(save.parent_path()))
    if (e.path().filename().string().rfind("LocalData.dat.bad-", 0) == 0) aside = e.path();
  ASSERT_FALSE(aside.empty());
  size_t named = 0;
  for (const auto& r : logs_.records())
    named += r.level == spdlog::level::err && r.text.find(aside.string()) != std::string::npos;
  EXPECT_EQ(named, 1u) << "an error line names the kept file";

  world_ = std::make_unique<zk::World>(zk::WorldOptions{dir, 8});
  Start(world(), StartupOptions{});
  ASSERT_TRUE(stepUntil([&] { return activeScene() == "Game"; }, 10));
  step();
  EXPECT_EQ(world().find("SaveNotice"), nullptr) << "the next launch reads the new save";
}

TEST_F(StartupTest, ALaunchSweepsTheTemporariesOfKilledSavesFromEveryFolderTheGameWrites) {
  const auto data = dataDir() / "launch";
  // Five names have a leading dot and a mixed suffix, and one has no dot and a number, so the
  // sweep must recognise both forms.
  const char* planted[] = {".prefs.json.tmp-Ab12Cd",
                           "Persistence/.LocalData.dat.tmp-x9Y8z7",
                           "Persistence/.Alloc.dat.tmp-000aaa",
                           "cloud/.local-player.json.tmp-Qw3Er4",
                           "cloud/local-player.json.tmp-31337",
                           "game_services/.local-player.json.tmp-Zx5Cv6"};
  for (const char* name : planted) {
    std::filesystem::create_directories((data / name).parent_path());
    std::ofstream(data / name) << "torn";
    // Set two hours back, so that the files look left behind by an earlier process and not like
    // part of a write in progress.
    std::filesystem::last_write_time(data / name,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
  }
  world_ = std::make_unique<zk::World>(zk::WorldOptions{data, 7});
  Start(world());
  ASSERT_TRUE(stepUntil([&] { return activeScene() == "Game"; }, 10));
  step();
  for (const char* name : planted) EXPECT_FALSE(std::filesystem::exists(data / name)) << name;
}

// Live tuning: a designer edits remote_config.json beside a running game (written in place, or replaced the way
// editors save) and the next read takes the new value; a malformed edit keeps the last good one.
TEST_F(StartupTest, AnEditOfTheRemoteConfigurationReachesTheRunningGame) {
  const auto dir = dataDir() / "live";
  std::filesystem::create_directories(dir);
  world_ = std::make_unique<zk::World>(zk::WorldOptions{dir, 7});
  Start(world(), StartupOptions{});
  ASSERT_TRUE(stepUntil([&] { return activeScene() == "Game"; }, 10));
  // The same settings object is kept through all the edits, so new values must show through it
  // without asking the manager again.
  auto settings = RuntimeSettings::SettingsManager::Instance()->GameSettings;
  ASSERT_EQ(settings->GetInt("testParameterInt"), 7);
  int announced = 0;
  // Subscribed after the launch, so the configuration fetched at start is not counted. The
  // callback refers to a local counter, hence the dispose before the test returns.
  auto sub = RuntimeSettings::FirebaseManager::NewConfigFetched.Subscribe([&] { announced++; });

  struct Edit {
    const char* text;
    bool replace;  // written beside and renamed over, as editors save
    int expected;
  };
  // The order matters: the malformed third edit must leave the 12 of the second in force, and the
  // fourth shows that updates continue after a bad one.
  const std::vector<Edit> edits = {
      {R"({"testParameterInt": 11})", false, 11},
      {R"({"testParameterInt": 12})", true, 12},
      {R"({"testParameterInt": )", true, 12},
      {R"({"testParameterInt": 13})", false, 13},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.text);
    const auto file = dir / "remote_config.json";
    // With replace the text goes to a neighbouring file that is then renamed over the real one.
    // The path then leads to a different file, which a watch tied to the old file itself would
    // miss.
    const auto written = e.replace ? dir / "remote_config.json.swp" : file;
    std::ofstream(written) << e.text;
    if (e.replace) std::filesystem::rename(written, file);
    step(30);  // the file is looked at four times a second
    EXPECT_EQ(settings->GetInt("testParameterInt"), e.expected);
  }
  EXPECT_EQ(announced, 3) << "each good edit is announced as a new configuration, the malformed one is not";
  sub.dispose();
}

}  // namespace
}  // namespace Startup
