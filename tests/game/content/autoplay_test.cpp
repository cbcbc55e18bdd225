/*
 * Runs the autoplay bot both in a bare test world and inside the whole headless app, and checks
 * that its play can be repeated, that it answers dialogs and that skill changes its choices.
 * Repeatability is judged by comparing lists of text: run lines followed by frame-stamped rider
 * states and pickups, so a shift of one frame makes two lists differ. The app tests collect their
 * evidence in a callback given to runHeadless and from captured log records. Each app test works
 * in a temporary folder named after the process and clears it before and after use.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/content/autoplay_bot.h"
#include "game/content/game_app.h"
#include "game/content/game_scene.h"
#include "game/rider/vehicle_animator.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/ui/screens/branding_screen.h"
#include "platform/dialogs/native_dialogs.h"
#include "tests/support/autoplay_world.h"

namespace {

// Plays `runs` autoplayed runs in a fresh world and returns the run lines, then what the rider did and the
// pickups that reached the tube, each with its frame.
std::vector<std::string> play(uint32_t seed, float skill, int runs) {
  // Two lists are kept so that the run lines end up first in the result, whenever the events
  // happened; the test below relies on this when it reads a[0] to a[2].
  std::vector<std::string> lines, show;
  zk::testing::AutoplayWorld game(seed, runs, skill, {540, 960}, [&](const std::string& l) { lines.push_back(l); });
  int frame = 0;
  // Both handlers capture frame by reference, so each entry carries the number of the frame being
  // stepped when the pickup arrives.
  auto gem = PlayerControl::GameManager::HardCurrencyPickup.subscribe(
      [&](const auto&) { show.push_back(std::to_string(frame) + " gem"); });
  auto coin = PlayerControl::GameManager::SoftCurrencyPickup.subscribe(
      [&](const auto&) { show.push_back(std::to_string(frame) + " coin"); });
  std::string riderState;
  for (; frame < 60 * 60 * runs && !game.finished(); frame++) {
    game.step();
    auto* driver = game.world().findObjectOfType<PlayerControl::VehicleAnimator>(true);
    // Frames without a rider or a current animator are skipped and riderState is kept, so the same
    // state seen again after a gap is not listed twice.
    if (!driver || !driver->CurrentAnimator()) continue;
    std::string now(driver->CurrentAnimator()->currentStateName());
    // Only a change of state is recorded: Landing held from frame 200 to 230 gives the single
    // entry "200 Landing".
    if (now != riderState) show.push_back(std::to_string(frame) + " " + now);
    riderState = now;
  }
  // The pickup events are reached through the class, not through this world, and the handlers
  // refer to locals of this function, so they must be removed before it returns.
  gem.dispose();
  coin.dispose();
  lines.insert(lines.end(), show.begin(), show.end());
  return lines;
}

size_t countOf(const std::vector<std::string>& lines, const std::string& what) {
  // Matching the end of the line skips the frame number, and the leading space in a name such as "
  // Flip" requires the whole state name: "120 Flip" counts, "120 BackFlip" would not.
  return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.ends_with(what); }));
}

TEST(Autoplay, SameSeedPlaysTheSameRunsAndAnotherSeedPlaysDifferently) {
  zk::log::LogCapture quiet;
  auto a = play(7, 0.7f, 3);
  auto b = play(7, 0.7f, 3);
  EXPECT_EQ(a, b);
  EXPECT_NE(play(8, 0.7f, 3), a);
  // The runs show tricks, and every run ends with a splash.
  EXPECT_GE(countOf(a, " Flip") + countOf(a, " Spin") + countOf(a, " Superman"), 3u);
  EXPECT_GE(countOf(a, " Landing"), 3u) << "a tube may skip on the pool and land again";
  // Whole metres, as the score and the distance markers show them.
  ASSERT_GE(a.size(), 3u);
  for (size_t i = 0; i < 3; i++)
    EXPECT_TRUE(std::regex_match(a[i], std::regex(R"(run \d+: distance \d+ m, reward \d+)"))) << a[i];
}

// The whole app, start-up included: the seed it played with and the runs it logged.
std::pair<uint32_t, std::vector<std::string>> playApp(uint32_t seed, const std::filesystem::path& dataDir) {
  zk::log::LogCapture logs;
  zarnok::AppOptions o;
  o.headless = true;
  o.autoplay = true;
  o.runs = 1;
  o.frames = 60 * 120;
  o.seed = seed;
  o.dataDir = dataDir;
  zarnok::GameApp app(o);
  uint32_t botSeed = 0;
  // The bot is looked up on each callback, and the seed is copied out while it exists; 0 remains
  // if it was never found.
  app.runHeadless([&] {
    if (auto* bot = app.world().findObjectOfType<zarnok::AutoplayBot>()) botSeed = bot->seed();
    return true;
  });
  EXPECT_EQ(botSeed, app.options().seed) << "the bot plays with the app's seed";
  std::vector<std::string> runs;
  for (const auto& r : logs.records())
    if (r.text.rfind("run finished:", 0) == 0) runs.push_back(r.text);
  // A given seed must not be reported as drawn from the clock, while seed 0 must be reported
  // exactly once.
  EXPECT_EQ(logs.count("(drawn from the clock)"), seed == 0 ? 1u : 0u);
  if (seed == 0) {
    EXPECT_TRUE(logs.contains("seed " + std::to_string(app.options().seed) + " (drawn from the clock)"));
  }
  return {app.options().seed, runs};
}

TEST(Autoplay, SeedZeroDrawsOneSeedForTheWorldAndTheBotAndLogsIt) {
  const auto dir = std::filesystem::temp_directory_path() / ("zk-seed-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  auto [drawn, runs] = playApp(0, dir / "drawn");
  EXPECT_NE(drawn, 0u);
  ASSERT_EQ(runs.size(), 1u);
  // The second app gets its own data folder, so nothing saved by the first can influence the
  // replay. Only the seed is passed on.
  EXPECT_EQ(playApp(drawn, dir / "again").second, runs) << "the logged seed plays the same run again";
  std::filesystem::remove_all(dir);
}

TEST(Autoplay, TheBotAnswersTheDialogsTheAppInstallsAndPlaysOn) {
  zk::log::LogCapture logs;
  const auto dir = std::filesystem::temp_directory_path() / ("zk-dialogs-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  zarnok::AppOptions o;
  o.headless = true;
  o.autoplay = true;
  o.runs = 1;
  o.frames = 60 * 120;
  o.seed = 11;
  o.skipTutorial = true;  // the dialogs come up over the start screen
  o.dataDir = dir;
  zarnok::GameApp app(o);
  using zk::platform::NativeDialogs;
  ASSERT_NE(NativeDialogs::rateMyApp(), nullptr) << "installed headless too";
  ASSERT_NE(NativeDialogs::alert(), nullptr);
  std::vector<std::string> answers;
  // The rate dialog when the menu waits for the bot's start tap (its centre is "Rate it"), then an alert.
  bool asked = false;
  int menuFrames = 0;
  app.runHeadless([&] {
    auto* menu = UI::BrandingScreen::Instance();
    if (menu && menu->TapZoneActive()) menuFrames++;
    // A few frames after the menu came up: the scene's rate-us prompt registers its handlers on its first frame.
    if (!asked && menuFrames > 5) {
      // Set before the dialog opens, so the question is put once although the callback goes on
      // running.
      asked = true;
      NativeDialogs::rateMyApp()->setHandlers({[&](const std::string&) { answers.push_back("rate"); },
                                               [&] { answers.push_back("later"); },
                                               [&] { answers.push_back("never"); }});
      NativeDialogs::rateMyApp()->askForReviewNow();
    }
    // One answer means the rate dialog is done. The isOpen check keeps the alert from being shown
    // again while it waits, and its own answer raises the size to 2, which ends this branch for
    // good.
    if (answers.size() == 1 && !NativeDialogs::alert()->isOpen())
      NativeDialogs::alert()->show("Title", "Message", "OK", "Cancel",
                                   [&](bool p) { answers.push_back(p ? "positive" : "negative"); });
    return true;
  });
  EXPECT_EQ(answers, (std::vector<std::string>{"later", "negative"}));
  EXPECT_EQ(app.runsFinished(), 1) << "the bot played on after answering";
  std::filesystem::remove_all(dir);
}

TEST(Autoplay, SkillShiftsTheMixOfShifts) {
  // One generator serves all the counts below, so each count continues the sequence where the one
  // before it stopped.
  zk::Random random(3);
  auto count = [&](float skill, zarnok::AutoplayBot::ShiftChoice c) {
    int n = 0;
    for (int i = 0; i < 4000; i++) n += zarnok::AutoplayBot::choose(random, skill) == c;
    return n;
  };
  using C = zarnok::AutoplayBot::ShiftChoice;
  // At the two ends of the skill range the counts must be exactly zero; between them only the
  // order of two counts of 4000 draws is compared, which leaves room for chance.
  EXPECT_EQ(count(1.0f, C::Miss), 0);
  EXPECT_EQ(count(0.0f, C::Perfect), 0);
  EXPECT_GT(count(0.9f, C::Perfect), count(0.2f, C::Perfect));
}

}  // namespace
