// The built game given a script or asked for its UI: a bad script is refused before anything starts (no data
// folder is made), with one line naming the file and the line, and --list-ui prints what a press can reach.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/command_run.h"

namespace {

namespace fs = std::filesystem;

// Exit status, output and errors of the game run headless on its own data folder in `dir`.
zk::testing::CommandRun launch(const fs::path& dir, const std::string& args) {
  zk::testing::CommandRun r =
      zk::testing::runCommand(std::string(ZARNOK_EXE) + " --headless --seed 7 --skip-tutorial --data-dir " +
                                  (dir / "data").string() + " " + args,
                              dir);
  r.status = WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1;
  return r;
}

TEST(ScriptLaunch, ABadScriptIsRefusedBeforeTheGameStarts) {
  const fs::path dir = fs::temp_directory_path() / ("zk-script-launch-" + std::to_string(::getpid()));
  struct Case {
    const char* script;
    std::string line;  // after "zarnok: FILE: "
  } cases[] = {
      {"{\"frame\": 60, \"tap\": [540, 960]}\n{\"frame\": 61, \"press\": \"A\"}\n",
       "line 2: unknown action 'press' (tap, key or screenshot)\n"},
      {"{\"frame\": 60, \"screenshot\": \"menu.png\"}\n",
       "line 1: a screenshot needs a window: --headless draws nothing\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "s.jsonl") << c.script;
    const auto r = launch(dir, "--script " + (dir / "s.jsonl").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zarnok: " + (dir / "s.jsonl").string() + ": " + c.line);
    EXPECT_FALSE(fs::exists(dir / "data")) << "nothing started";
  }
  fs::remove_all(dir);
}

// A damaged save puts up the notice, a panel that takes the taps on it (and closes on one).
TEST(ScriptLaunch, PlaysTheScriptHeadlessAndListsThePressableObjectsAtTheEnd) {
  const fs::path dir = fs::temp_directory_path() / ("zk-list-ui-" + std::to_string(::getpid()));
  // The main menu's pressable objects, as --list-ui prints them.
  const std::string kMenu =
      "MainMenu/Screens/BrandingScreen/BottomPanel/Info/BuySoft\n"
      "MainMenu/Screens/BrandingScreen/BottomPanel/Tabs/acceleration\n"
      "MainMenu/Screens/BrandingScreen/BottomPanel/Tabs/boost\n"
      "MainMenu/Screens/BrandingScreen/BottomPanel/Tabs/offlineEarning\n"
      "MainMenu/Screens/BrandingScreen/BottomPanel/Tabs/speed\n"
      "MainMenu/Screens/BrandingScreen/DailyBonus\n"
      "MainMenu/Screens/BrandingScreen/TapZone\n"
      "MainMenu/Screens/HeaderScreen/Buttons/CharacterButton\n"
      "MainMenu/Screens/HeaderScreen/Buttons/MenuButtons/SettingsButton\n"
      "MainMenu/Screens/HeaderScreen/Buttons/SkinsButton\n";
  struct Case {
    const char* what;
    const char* script;  // empty: none
    int status;
    std::string out, err;  // err: a line it holds
  } cases[] = {
      {"no script", "", 0, kMenu + "SaveNoticeCanvas/SaveNotice\n", ""},
      {"a tap on the notice", R"({"frame": 30, "tap": "SaveNoticeCanvas/SaveNotice"})", 0, kMenu, ""},
      {"a tap before the notice is up", R"({"frame": 1, "tap": "SaveNoticeCanvas/SaveNotice"})", 2, "",
       "zarnok: script line 1, frame 1: tap SaveNoticeCanvas/SaveNotice: no such object on screen\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "Persistence");
    std::ofstream(dir / "data" / "Persistence" / "LocalData.dat") << "not a save";
    std::ofstream(dir / "s.jsonl") << c.script;
    const auto r = launch(
        dir, std::string("--frames 60 --list-ui") + (*c.script ? " --script " + (dir / "s.jsonl").string() : ""));
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  fs::remove_all(dir);
}

}  // namespace
