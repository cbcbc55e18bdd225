// Two autoplayed sessions on one save, three hours apart on a fake clock and without network: the first plays
// the daily drop game once and its timer then runs; the second offers no daily game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "game/content/game_app.h"
#include "game/profile/save_file.h"
#include "game/profile/time_keeper.h"
#include "game/rewards/daily_reward_manager.h"

namespace {

namespace fs = std::filesystem;
using DailyReward::DailyRewardManager;

// In milliseconds, the unit of the 3 * 3600000 added for the second session.
constexpr std::int64_t kStart = 1703980800000;

// What one session leaves behind. readyAtEnd starts as true, so a session in which the manager
// never appeared fails the EXPECT_FALSE checks.
struct Session {
  size_t claims = 0;
  bool readyAtEnd = true;
  std::string countdown;
};

Session play(const fs::path& dir, std::int64_t clock) {
  Session s;
  zk::log::LogCapture logs;
  // The clock stands still for the whole session, which is why the saved time of use can be
  // compared with kStart exactly. It is set before the app is built, and captures by value because
  // the hook outlives this call.
  PlayerControl::TimeKeeper::DeviceClock = [clock] { return clock; };
  zarnok::AppOptions o;
  o.headless = true;
  o.autoplay = true;
  o.noShop = true;
  o.offline = true;
  o.seed = 3;
  o.frames = 60 * 90;
  o.dataDir = dir;
  zarnok::GameApp app(o);
  auto sub = DailyRewardManager::TimeLeft.Subscribe([&s](const std::string& t) { s.countdown = t; });
  EXPECT_EQ(app.runHeadless([&] {
    // Overwritten on each callback, so the value of the last one with a manager remains.
    if (DailyRewardManager* m = DailyRewardManager::Instance()) s.readyAtEnd = m->ReadyNow();
    return true;
  }),
            0);
  sub.dispose();
  s.claims = logs.count("daily reward of");
  return s;
}

// Gives nothing both when the file cannot be read and when its document is not accepted; either
// way the comparison with kStart fails cleanly.
std::optional<std::int64_t> lastUse(const fs::path& dir) {
  auto file = PlayerControl::ReadSaveFile(dir / "Persistence" / "DData.dat");
  if (file.status != PlayerControl::SaveFileRead::Status::Read) return std::nullopt;
  auto record = DailyRewardManager::FromDocument(file.document);
  return record ? std::optional(record->LastTimeUsed) : std::nullopt;
}

TEST(DailyGameScenario, PlayedOnceThenTheTimerRunsAndASecondStartTheSameDayOffersNoGame) {
  const fs::path dir = fs::temp_directory_path() / ("zk-daily-scenario-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const Session first = play(dir, kStart);
  EXPECT_EQ(first.claims, 1u);
  EXPECT_FALSE(first.readyAtEnd);
  EXPECT_EQ(lastUse(dir), kStart);

  // Three hours of the 24 have gone, so 21:00:00 must remain. The unchanged time of use then shows
  // that the second start did not begin a new wait.
  const Session second = play(dir, kStart + 3 * 3600000);
  EXPECT_EQ(second.claims, 0u);
  EXPECT_FALSE(second.readyAtEnd);
  EXPECT_EQ(second.countdown, "21:00:00") << "the button counts down what is left of the day";
  EXPECT_EQ(lastUse(dir), kStart);
  // After a failure the folder is kept, so the saves can be examined.
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
