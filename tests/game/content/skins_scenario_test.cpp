// The whole app played by the bot with --skins: its new best distances reach distance skins, each announced once;
// a skin taken while the run ends (as the new-skin popup takes it) is on the vehicle from the next run on, and the
// save lists every unlocked skin and the selection.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/content/autoplay_bot.h"
#include "game/content/game_app.h"
#include "game/profile/player_profile.h"
#include "game/rider/player_skin_setter.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "game/skins/skin_lookup.h"
#include "game/skins/skin_unlocker.h"
#include "tests/support/save_inspector.h"

namespace {

namespace fs = std::filesystem;
using PlayerControl::PlayerProfile;

constexpr int kRuns = 12;

TEST(SkinsScenario, AutoplayedRunsReachDistanceSkinsAndTheTakenOneRidesFromTheNextRun) {
  const fs::path dir = fs::temp_directory_path() / ("zk-skins-scenario-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  zk::log::LogCapture quiet;
  zarnok::AppOptions o;
  o.headless = true;
  o.autoplay = true;
  o.skins = true;
  o.skipTutorial = true;  // the runs this case was timed on; the tutorial has its own scenario
  o.runs = kRuns;
  o.frames = 60 * 60 * kRuns;
  o.seed = 7;
  o.dataDir = dir;
  std::vector<std::string> announced;
  std::string taken, wornBefore, wornNextRun;
  size_t modelsNextRun = 0;
  int takenAtRun = -1;
  bool resetSinceTaken = false;
  {
    zarnok::GameApp app(o);
    zk::rx::Subscription sub;
    bool subscribed = false;
    const int status = app.runHeadless([&] {
      if (!subscribed && PlayerControl::GameManager::Instance()) {
        subscribed = true;
        sub = Skins::SkinUnlocker::NewSkinUnlockedByScore.Subscribe(
            [&](const PlayerControl::SkinUnlockData& d) { announced.push_back(d.SkinId); });
      }
      auto* setter = app.world().findObjectOfType<Skins::PlayerSkinSetter>();
      auto* gm = PlayerControl::GameManager::Instance();
      if (!setter || !gm) return true;
      if (taken.empty() && announced.size() >= 2) {
        // Taken on the popup: selected without the change signal, so the vehicle keeps its tube until the reset.
        taken = announced.back();
        wornBefore = setter->CurrentSkin() ? setter->CurrentSkin()->_id : "";
        PlayerProfile::ChangeSkinTo(taken, false);
        takenAtRun = app.runsFinished();
      }
      // The next run: the vehicle was reset (Ready) after the choice, and has set off.
      const bool ready = gm->Player()->CurrentState() == PlayerControl::Vehicle::State::Ready;
      if (!taken.empty() && app.runsFinished() > takenAtRun && ready) resetSinceTaken = true;
      if (resetSinceTaken && wornNextRun.empty() && !ready) {
        wornNextRun = setter->CurrentSkin() ? setter->CurrentSkin()->_id : "none";
        modelsNextRun = setter->_parentSkinTo->childCount();
      }
      return true;
    });
    sub.dispose();
    EXPECT_EQ(status, 0);
    auto* bot = app.world().findObjectOfType<zarnok::AutoplayBot>();
    ASSERT_NE(bot, nullptr);
    EXPECT_FALSE(bot->failed());
  }
  ASSERT_GE(announced.size(), 2u) << "two distance skins reached by new bests";
  for (const std::string& id : announced)
    EXPECT_EQ(std::count(announced.begin(), announced.end(), id), 1) << id << " is announced once";
  EXPECT_NE(wornBefore, taken);
  EXPECT_EQ(wornNextRun, taken) << "the taken skin rides from the next run";
  EXPECT_EQ(modelsNextRun, 1u) << "one tube model";

  const nlohmann::json save = zk::testing::readSave(dir, ZARNOK_SAVE_EXE);
  std::vector<std::string> unlocked;
  for (const auto& id : save.value("UnlockedSkins", nlohmann::json::array())) unlocked.push_back(id.get<std::string>());
  EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "skin_default"), unlocked.end()) << "the 0 m skin, silently";
  for (const std::string& id : announced)
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), id), unlocked.end()) << id;
  EXPECT_EQ(save.value("_currentSkin", ""), taken);
  EXPECT_FALSE(save.value("_currentCharacter", "").empty());
  fs::remove_all(dir);
}

}  // namespace
