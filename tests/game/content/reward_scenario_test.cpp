// The whole app played by the bot for twenty runs, some of whose rewards it takes with a video: each run is
// credited the plain reward or the reward times the multiplier offered, and the event log holds the reward-use
// events in their exact form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/ads/admob_manager.h"
#include "game/content/autoplay_bot.h"
#include "game/content/game_app.h"
#include "game/profile/player_profile.h"
#include "game/publisher_sdk/kovix.h"
#include "game/rewards/reward_system.h"
#include "game/run/game_manager.h"
#include "game/run/run_links.h"
#include "game/ui/rewards/reward_popup.h"

namespace {

namespace fs = std::filesystem;
using PlayerControl::PlayerProfile;

constexpr int kRuns = 20;

// One record for each popup shown. It starts open, with credited at -1, and the run's report
// closes it; both the frame callback and the report hook rely on that mark.
struct RunRecord {
  int64_t reward = 0;       // offered plainly
  float multiplier = 0;     // offered for a video
  bool video = false;       // the bot took the video
  int64_t credited = -1;    // what the run was reported with
  int64_t balanceGain = 0;  // soft currency from the popup's showing to the report
};

// The frame callback opens a record when a popup shows, and a hook on runFinished closes it with
// what was credited. After the session the records are checked against the offers, then against
// the lines of events.jsonl.
TEST(RewardScenario, TwentyRunsAreCreditedWhatTheirPopupOfferedAndTheEventLogSaysWhichMultiplierWasUsed) {
  const fs::path dir = fs::temp_directory_path() / ("zk-reward-scenario-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  zk::log::LogCapture quiet;
  zarnok::AppOptions o;
  o.headless = true;
  o.autoplay = true;
  o.noShop = true;
  o.runs = kRuns;
  // An upper limit of 3600 frames a run, 72000 for the twenty.
  o.frames = 60 * 60 * kRuns;
  o.seed = 6;  // a session whose videos meet both the plain and the bonus offer
  o.dataDir = dir;
  std::vector<RunRecord> runs;
  int64_t balanceAtShow = 0;
  int videosAtShow = 0;
  bool linked = false;
  {
    zarnok::GameApp app(o);
    const int status = app.runHeadless([&] {
      // The hook waits for the GameManager instance and goes in once; wrapping again on later
      // frames would stack hook upon hook.
      if (!linked && PlayerControl::GameManager::Instance()) {
        linked = true;
        auto& links = PlayerControl::RunLinks::get();
        auto previous = links.runFinished;
        // The previous handler is captured by value because the local variable ends with this
        // callback, while the hook is called on later frames. The records and counters are
        // captured by reference and outlive the app.
        links.runFinished = [&, previous](float d, int64_t credited) {
          // Only an open record is filled, so a second report for the same run could not overwrite
          // the first.
          if (!runs.empty() && runs.back().credited < 0) {
            runs.back().credited = credited;
            // Read before the previous handler runs, so the reward must already be in the profile
            // when the run is reported.
            runs.back().balanceGain = PlayerProfile::SoftCurrency() - balanceAtShow;
            auto* bot = app.world().findObjectOfType<zarnok::AutoplayBot>();
            runs.back().video = bot && bot->videoRewards() > videosAtShow;
          }
          // The hook took the handler's place, so it has to pass the report on.
          previous(d, credited);
        };
      }
      UI::RewardPopup* popup = UI::RewardPopup::Instance();
      // The popup stays up for many frames. The open record keeps them from adding more, and the
      // next one is added only after the last run was reported.
      if (popup && popup->IsShown() && (runs.empty() || runs.back().credited >= 0)) {
        // Only the offer is set here; the other fields keep their defaults, which leaves credited
        // at -1.
        runs.push_back({popup->SoftCurrencyReward, Rewards::RewardSystem::GetNextAdsMultiplier()});
        balanceAtShow = PlayerProfile::SoftCurrency();
        auto* bot = app.world().findObjectOfType<zarnok::AutoplayBot>();
        videosAtShow = bot ? bot->videoRewards() : 0;
      }
      return true;
    });
    EXPECT_EQ(status, 0);
    auto* bot = app.world().findObjectOfType<zarnok::AutoplayBot>();
    ASSERT_NE(bot, nullptr);
    EXPECT_FALSE(bot->failed());
    EXPECT_EQ(bot->runsDone(), kRuns);
  }
  ASSERT_EQ(runs.size(), size_t(kRuns));
  std::vector<std::string> uses;
  int videos = 0;
  for (size_t i = 0; i < runs.size(); i++) {
    const RunRecord& r = runs[i];
    SCOPED_TRACE("run " + std::to_string(i + 1));
    // The product is taken in float and its fraction dropped: 75 at a multiplier of 2.5 would be
    // 187.5 and credited as 187.
    const int64_t expected = r.video ? int64_t(std::trunc(float(r.reward) * r.multiplier)) : r.reward;
    EXPECT_EQ(r.credited, expected) << "reward " << r.reward << " x " << r.multiplier;
    EXPECT_EQ(r.balanceGain, r.credited) << "the profile holds what the run reported";
    if (r.video) {
      videos++;
      uses.push_back(r.multiplier == 4 ? "x4RewardUse" : "x2RewardUse");  // base 2, bonus 2 as shipped
    }
  }
  // Both kinds of collection must occur, or the checks for one of them would pass without having
  // looked at anything.
  EXPECT_GT(videos, 0);
  EXPECT_LT(videos, kRuns) << "some rewards are collected plainly";
  EXPECT_NE(std::find(uses.begin(), uses.end(), "x4RewardUse"), uses.end()) << "the bonus offer is used at least once";
  EXPECT_NE(std::find(uses.begin(), uses.end(), "x2RewardUse"), uses.end());

  // One reward-use event per video collection, in order and in its exact form; before each video the social
  // SDK's "ad_clicked".
  std::vector<std::string> logged;
  std::vector<std::string> adClicks;
  std::ifstream in(dir / "events.jsonl");
  for (std::string line; std::getline(in, line);) {
    // Parsing without exceptions turns a broken line into a discarded value, so the test can stop
    // and show the line.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    const std::string name = j.value("event", "");
    // Only the two exact names are collected. A line with some other name, such as x3RewardUse,
    // ends in the last branch and fails there.
    if (name == "x2RewardUse" || name == "x4RewardUse")
      logged.push_back(line);
    else if (name == "ad_clicked")
      adClicks.push_back(line);
    else
      EXPECT_EQ(line.find("RewardUse"), std::string::npos) << line;
  }
  // The sizes must agree before the loop below uses one index for both lists.
  ASSERT_EQ(logged.size(), uses.size());
  for (size_t i = 0; i < logged.size(); i++) {
    // The time cannot be known beforehand, so it is taken from the line itself and written back.
    // The rest is compared as text, which also fixes the order of the keys and the absence of
    // spaces.
    const std::string time = nlohmann::json::parse(logged[i])["time"].dump();
    EXPECT_EQ(logged[i], R"({"event":")" + uses[i] + R"(","time":)" + time + R"(,"params":{}})");
  }
  // Logged by the ads manager before it plays each video.
  {
    ASSERT_EQ(adClicks.size(), size_t(videos));
    for (const std::string& line : adClicks) {
      const std::string time = nlohmann::json::parse(line)["time"].dump();
      EXPECT_EQ(line, R"({"event":"ad_clicked","time":)" + time +
                          R"(,"params":{"source":"social","valueToSum":null,"parameters":{"content_id":"ad_clicked",)"
                          R"("description":"Clicked on rewarded video"}}})");
    }
  }
  // After a failure the folder stays, so its event log can be read.
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// A popup the bot cannot pass ends the session, logged, instead of hanging it.
TEST(RewardScenario, APopupTheBotCannotAnswerEndsTheSessionAsFailed) {
  struct Case {
    const char* what;
    void (*spoil)(UI::RewardPopup&);
    const char* logged;
  } const cases[] = {
      {"no collect button",
       [](UI::RewardPopup& p) { p.transform().find("Root/Panel/CollectButton")->gameObject()->setName("Gone"); },
       "it has no CollectButton"},
      {"buttons that do nothing",
       [](UI::RewardPopup& p) {
         // Both buttons stay in place and can be pressed, but the press reaches no listener, so
         // the popup does not go away.
         for (const char* b : {"CollectButton", "CollectWithVideoButton"})
           p.transform()
               .find(std::string("Root/Panel/") + b)
               ->gameObject()
               ->getComponent<zk::ui::Button>()
               ->onClick.removeAllListeners();
       },
       "still up 30 s after the press"},
  };
  const fs::path dir = fs::temp_directory_path() / ("zk-reward-unanswered-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases use the same folder, so each one empties it first.
    fs::remove_all(dir);
    zk::log::LogCapture logs;
    zarnok::AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.runs = 2;
    // 10800 frames leave ample room for the 30 s wait, so a count below the limit shows that the
    // session ended by failing and did not run out of frames.
    o.frames = 60 * 60 * 3;
    o.seed = 3;
    o.dataDir = dir;
    zarnok::GameApp app(o);
    bool spoilt = false;
    const int status = app.runHeadless([&] {
      // Spoils the popup as soon as its instance exists, without waiting for it to show. It must
      // happen once: a second pass would look for CollectButton under a name it no longer has.
      if (UI::RewardPopup* p = UI::RewardPopup::Instance(); p && !spoilt) {
        spoilt = true;
        c.spoil(*p);
      }
      return true;
    });
    EXPECT_EQ(status, 2);
    EXPECT_LT(app.world().time().frameCount, *o.frames) << "ended, not hung";
    auto* bot = app.world().findObjectOfType<zarnok::AutoplayBot>();
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(bot->failed());
    // The run whose popup was not answered does not count as done.
    EXPECT_EQ(bot->runsDone(), 0);
    EXPECT_TRUE(logs.contains(c.logged));
  }
  fs::remove_all(dir);
}

}  // namespace
