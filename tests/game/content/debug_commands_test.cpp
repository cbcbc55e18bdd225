// The game's debug commands pressed through the registry the panel draws, on the headless game as it starts
// for a player: each one lands in the game's own service.
#include "game/content/debug_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/file_read.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/debug/debug_registry.h"
#include "game/content/game_app.h"
#include "game/profile/player_profile.h"
#include "game/settings/internet_connection_manager.h"
#include "game/settings/settings_manager.h"
#include "platform/reachability/reachability.h"

namespace zarnok {
namespace {

namespace fs = std::filesystem;
using PlayerControl::PlayerProfile;
using zk::debug::DebugRegistry;

// Starts a headless game in a folder of its own for each test and steps it by hand, so a test
// decides exactly how many frames pass between pressing a command and checking its effect. The
// folder name holds the process id and the test name, which keeps tests running side by side
// apart.
class DebugCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zk-debug-commands-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    AppOptions o;
    o.headless = true;
    o.seed = 9;
    o.dataDir = dir_;
    app_ = std::make_unique<GameApp>(o);
    // Waits for both the commands and the profile, for at most 600 frames or ten seconds of game
    // time; the assertion after it turns a missing scene into a clear failure.
    for (int i = 0; i < 600 && !(world().findObjectOfType<DebugCommands>() && PlayerProfile::IsReady()); i++) step();
    ASSERT_NE(world().findObjectOfType<DebugCommands>(), nullptr) << "the game scene registers the commands";
    step(10);  // past the scene's first frames, where the daily allocation is granted
  }
  void TearDown() override {
    // The app goes first, so that its data folder is not removed under a running game. The
    // error_code form of remove_all reports trouble without throwing.
    app_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  zk::World& world() { return app_->world(); }
  DebugRegistry& registry() { return DebugRegistry::of(world()); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; i++) world().runFrame(1.0f / 60.0f);
  }
  // A missing file reads as an empty string, so the tests can search or compare the result
  // directly.
  std::string remoteFile() const { return zk::readWholeFile(dir_ / "remote_config.json").value_or(""); }

  zk::log::LogCapture logs_;
  fs::path dir_;
  std::unique_ptr<GameApp> app_;
};

TEST_F(DebugCommandsTest, CurrenciesAndTheLevelChangeThroughTheProfile) {
  // The starting balances are read, not assumed, because the game may already have granted
  // something during SetUp.
  const std::int64_t coins = PlayerProfile::SoftCurrency(), gems = PlayerProfile::HardCurrency();
  // Starts at -1, so a change that is never announced cannot pass for a balance.
  std::int64_t announcedCoins = -1;
  auto sub = PlayerProfile::SoftCurrencyChanged.Subscribe([&](const std::int64_t& v) { announcedCoins = v; });
  ASSERT_TRUE(registry().press(DebugCommands::CurrencySection, "+1000 coins"));
  ASSERT_TRUE(registry().press(DebugCommands::CurrencySection, "+10 gems"));
  step();
  EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 1000);
  EXPECT_EQ(PlayerProfile::HardCurrency(), gems + 10);
  EXPECT_EQ(announcedCoins, coins + 1000) << "the header hears of it as of any other income";

  ASSERT_TRUE(registry().setInt(DebugCommands::ProgressionSection, "level", 5));
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 5);
  // Going up to 5 first makes this a real lowering: a merge that kept the higher level would bring
  // 5 back during the 400 frames below.
  ASSERT_TRUE(registry().setInt(DebugCommands::ProgressionSection, "level", 2));
  step(400);  // past a cloud merge: the lower level is the cloud's now too
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 2);
  // The level must still be 2 afterwards and the refusal must be logged, so a bad value is neither
  // applied nor dropped silently.
  ASSERT_TRUE(registry().setInt(DebugCommands::ProgressionSection, "level", 0));
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 2);
  EXPECT_TRUE(logs_.contains("level 0 refused"));
  // The handler writes to a local of this test, so the subscription must end before the test does.
  sub.dispose();
}

TEST_F(DebugCommandsTest, TheNetworkSwitchReachesReachabilityAndTheGame) {
  ASSERT_NE(zk::platform::Reachability::current(), nullptr);
  step(2);
  ASSERT_TRUE(RuntimeSettings::InternetConnectionManager::IsOnline);
  ASSERT_TRUE(registry().setBool(DebugCommands::NetworkSection, "online", false));
  // Checked without a step in between: the platform's answer changes at once, while the game's own
  // flag is given two frames to follow.
  EXPECT_FALSE(zk::platform::Reachability::current()->isReachable());
  step(2);
  EXPECT_FALSE(RuntimeSettings::InternetConnectionManager::IsOnline) << "the game's connectivity state follows";
  ASSERT_TRUE(registry().setBool(DebugCommands::NetworkSection, "online", true));
  step(2);
  EXPECT_TRUE(zk::platform::Reachability::current()->isReachable());
  EXPECT_TRUE(RuntimeSettings::InternetConnectionManager::IsOnline);
}

TEST_F(DebugCommandsTest, ClearingThePreferencesEmptiesTheStoredFile) {
  world().preferences().setString("probe", "kept until cleared");
  // Saved to disk before clearing, so its absence below says something about the stored file and
  // not just about memory.
  ASSERT_TRUE(world().preferences().save());
  ASSERT_TRUE(registry().press(DebugCommands::PreferencesSection, "clear stored preferences"));
  EXPECT_FALSE(world().preferences().hasKey("probe"));
  // A file that is gone counts as empty here, so clearing may either rewrite or remove it.
  const std::string stored = zk::readWholeFile(world().preferences().file()).value_or("");
  EXPECT_EQ(stored.find("probe"), std::string::npos) << stored;
}

TEST_F(DebugCommandsTest, TheClockButtonCallsTheClockHookWithAnHour) {
  // Pressed before a hook is set: the press still succeeds and the log says that the clock cannot
  // be moved.
  ASSERT_TRUE(registry().press(DebugCommands::ClockSection, "+1 h"));
  EXPECT_TRUE(logs_.contains("no clock offset in this build"));
  auto& hook = DebugCommands::ClockOffsetHook();
  // hook is a reference to the shared hook itself, so the old one is copied and put back straight
  // after the press; the replacement refers to the local moved and must not stay behind.
  auto kept = hook;
  std::int64_t moved = 0;
  hook = [&](std::int64_t seconds) { moved += seconds; };
  registry().press(DebugCommands::ClockSection, "+1 h");
  hook = kept;
  EXPECT_EQ(moved, 3600);
}

// The result points into the vector passed in, so callers keep their rows in a named variable for
// as long as they use it. Null means there is no such key.
const zk::debug::TableRow* rowOf(const std::vector<zk::debug::TableRow>& rows, const std::string& key) {
  auto it = std::find_if(rows.begin(), rows.end(), [&](const zk::debug::TableRow& r) { return r.key == key; });
  return it == rows.end() ? nullptr : &*it;
}

// An edit is written to remote_config.json, which the live tuning fetches: the running game reads the new value.
TEST_F(DebugCommandsTest, ARemoteEditIsWrittenToTheFileAndTheRunningGameReadsIt) {
  const zk::debug::DebugEntry* entry = registry().find(DebugCommands::RemoteSection, DebugCommands::RemoteTable);
  ASSERT_NE(entry, nullptr);
  const auto& table = std::get<zk::debug::Table>(entry->control);
  auto settings = RuntimeSettings::SettingsManager::Instance()->GameSettings;
  // The local value, before any remote file exists. The test ends up back at 7 once the remote key
  // is removed, which would prove nothing if the start were different.
  ASSERT_EQ(settings->GetInt("testParameterInt"), 7);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next frame runs.
  std::ofstream(dir_ / "remote_config.json") << R"({"pickupSpawnDelay": 0.3, "testParameterString": "remote"})";
  step(30);  // the watched file is looked at four times a second

  // Returns the registry's message: empty when the edit was taken, otherwise the reason for
  // refusing it.
  auto edit = [&](const std::string& key, const std::string& value) {
    return registry().edit(DebugCommands::RemoteSection, DebugCommands::RemoteTable, key, value);
  };
  // The spaces around the number are dropped; the dump below shows it stored as the number 42, not
  // as text.
  EXPECT_EQ(edit("testParameterInt", " 42 "), "");
  EXPECT_EQ(edit("testParameterFloat", "0.25"), "");
  step(30);  // the watched file is looked at four times a second
  EXPECT_EQ(settings->GetInt("testParameterInt"), 42);
  // 0.25 has an exact binary form, so plain equality holds after the trip through text.
  EXPECT_EQ(settings->GetFloat("testParameterFloat"), 0.25f);
  // Parsed with the key order kept, so the dump shows both that the two existing keys stay in
  // front and that new ones are appended in the order of the edits.
  const auto doc = zk::json::parseOrdered(remoteFile(), "remote_config.json");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->dump(), R"({"pickupSpawnDelay":0.3,"testParameterString":"remote","testParameterInt":42,)"
                         R"("testParameterFloat":0.25})")
      << "the designer's keys stay, in their order, and the new ones are typed as their readers take them";
  const std::vector<zk::debug::TableRow> rows = table.rows();
  const zk::debug::TableRow* row = rowOf(rows, "testParameterInt");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->value, "42");
  EXPECT_EQ(row->note, "");

  // Refused: nothing is written, the game keeps the value.
  const std::string before = remoteFile();
  struct Refused {
    const char* key;
    const char* value;
  };
  // One case for each kind of refusal: a fraction for an integer, an integer beyond 32 bits, a
  // word that is not a boolean, not a number, a value above the largest float (about 3.4e38), and
  // an unknown key.
  for (const Refused& r : {Refused{"testParameterInt", "4.5"}, Refused{"testParameterInt", "99999999999"},
                           Refused{"testParameterBool", "yes"}, Refused{"testParameterFloat", "NaN"},
                           Refused{"testParameterFloat", "1e39"}, Refused{"noSuchKey", "1"}}) {
    SCOPED_TRACE(std::string(r.key) + "=" + r.value);
    EXPECT_NE(edit(r.key, r.value), "");
  }
  // The whole text is compared, so even a rewrite with the same values but different spacing would
  // fail.
  EXPECT_EQ(remoteFile(), before);

  // An empty value takes the key out of the file: the local value applies again.
  EXPECT_EQ(edit("testParameterInt", ""), "");
  step(30);  // the watched file is looked at four times a second
  EXPECT_EQ(settings->GetInt("testParameterInt"), 7);
  EXPECT_EQ(remoteFile().find("testParameterInt"), std::string::npos);

  // A file a designer left broken is theirs to mend: it is not replaced.
  std::ofstream(dir_ / "remote_config.json") << R"({"testParameterInt": )";
  // The text breaks off after the colon and cannot be parsed. The edit must return a message and
  // leave the file as it was, character for character.
  EXPECT_NE(edit("testParameterInt", "3"), "");
  EXPECT_EQ(remoteFile(), R"({"testParameterInt": )");
}

TEST_F(DebugCommandsTest, KeysReadOnceAreMarkedRestartNeeded) {
  const zk::debug::DebugEntry* entry = registry().find(DebugCommands::RemoteSection, DebugCommands::RemoteTable);
  ASSERT_NE(entry, nullptr);
  const auto rows = std::get<zk::debug::Table>(entry->control).rows();
  struct Mark {
    const char* key;
    bool restart;
  };
  // Keys of both kinds are listed, so a table that marked all of its rows, or none, would fail.
  for (const Mark& m :
       {Mark{"pickupFollowSpeed", true}, Mark{"showRateUsEachX", true}, Mark{"vipSubscriptionSoftCurrencyReward", true},
        Mark{"pickupSpawnDelay", false}, Mark{"boostCount", false}}) {
    SCOPED_TRACE(m.key);
    const zk::debug::TableRow* row = rowOf(rows, m.key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->note, m.restart ? "restart needed" : "");
  }
}

}  // namespace
}  // namespace zarnok
