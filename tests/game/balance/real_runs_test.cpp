// Balancing on the real game: how a sweep is cut into sessions and shards, its run lines, its summary, and
// worker processes playing exactly what one process plays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/balance/real_runs.h"

namespace {

using Balance::RealRunOptions;
using Balance::RunFigures;

// Gives the planned sessions as pairs of session index and run count. Sessions count from 0,
// shards from 1.
std::vector<std::pair<int, int>> plan(int runs, int sessionRuns, int shard, int shards) {
  RealRunOptions o;
  o.runs = runs;
  o.sessionRuns = sessionRuns;
  o.shardIndex = shard;
  o.shardCount = shards;
  std::vector<std::pair<int, int>> out;
  for (const auto& s : Balance::planSessions(o)) out.emplace_back(s.session, s.runs);
  return out;
}

TEST(RealRuns, ASweepIsCutIntoSessionsAndEveryShardTakesItsOwn) {
  using P = std::vector<std::pair<int, int>>;
  // 45 runs at 20 a session make 20, 20 and a last short session of 5.
  EXPECT_EQ(plan(45, 20, 1, 1), (P{{0, 20}, {1, 20}, {2, 5}}));
  // Sessions are dealt out in turn: shard 1 of 2 takes sessions 0 and 2, shard 2 takes session 1.
  EXPECT_EQ(plan(45, 20, 1, 2), (P{{0, 20}, {2, 5}}));
  EXPECT_EQ(plan(45, 20, 2, 2), (P{{1, 20}}));
  // 40 runs make only two sessions, so the third shard has nothing to play.
  EXPECT_EQ(plan(40, 20, 3, 3), P{});
  EXPECT_EQ(plan(0, 20, 1, 1), P{});
}

TEST(RealRuns, ARunLineReadsBackAndAMalformedOneIsRefused) {
  RunFigures f{12, 3, 7, 1234.5, 987, 4, 3, 1, 41.25};
  auto back = Balance::parseJsonLine(Balance::toJsonLine(f));
  ASSERT_TRUE(back);
  EXPECT_EQ(Balance::toJsonLine(*back), Balance::toJsonLine(f));
  // Comparing the two lines cannot notice a field missing from both, so one field is also checked
  // by value.
  EXPECT_EQ(back->accelerationLevel, 3);
  for (const char* bad : {"", "{", "[1]", R"({"seed": 1})", R"({"seed": "x", "session": 0})"})
    EXPECT_FALSE(Balance::parseJsonLine(bad)) << bad;
}

TEST(RealRuns, PercentilesInterpolateBetweenRanks) {
  // The rank is p/100 * (n - 1) over the sorted values 1, 2, 3, 4: 25 gives rank 0.75, which lies
  // between 1 and 2 at 1.75.
  EXPECT_DOUBLE_EQ(Balance::percentile({4, 1, 3, 2}, 25), 1.75);
  EXPECT_DOUBLE_EQ(Balance::percentile({4, 1, 3, 2}, 50), 2.5);
  EXPECT_DOUBLE_EQ(Balance::percentile({4, 1, 3, 2}, 100), 4);
  EXPECT_DOUBLE_EQ(Balance::percentile({7}, 75), 7);
  EXPECT_DOUBLE_EQ(Balance::percentile({}, 50), 0);
}

TEST(RealRuns, TheSummaryGivesPercentilesPerRunAndTheRunEachLevelIsReachedAt) {
  // Two sessions: speed level 1 after run 1 in the first and after run 2 in the second.
  std::vector<RunFigures> runs = {{1, 0, 1, 100, 80, 1, 0, 0, 30},
                                  {1, 0, 2, 200, 160, 1, 0, 0, 30},
                                  {2, 1, 1, 300, 240, 0, 0, 0, 30},
                                  {2, 1, 2, 400, 320, 2, 0, 0, 30}};
  std::ostringstream out;
  Balance::printSummary(out, runs, [](int run) { return std::optional(std::pair(run * 150.0, int64_t(run * 120))); });
  const std::string text = out.str();
  EXPECT_NE(text.find("4 runs in 2 sessions"), std::string::npos) << text;
  // Run 1 was played twice, with 100 and 300: the quartiles are 150, 200 and 250. In the same way
  // 80 and 240 give 120, 160 and 200. The last two columns are the callback's figures for run 1,
  // 150 and 120.
  EXPECT_NE(text.find("   1     2 |      150      200      250 |        120      160      200 |        150        120"),
            std::string::npos)
      << text;
  // L1 is reached at runs 1 and 2, median 1.5. Only the second session gains two levels in one
  // run; the first reaches L2 by adding 1 and 1.
  EXPECT_NE(text.find("speed level reached at run (median): L1 1.5 (2/2) L2 2 (1/2)"), std::string::npos) << text;
  EXPECT_NE(text.find("acceleration level reached at run (median): none"), std::string::npos) << text;
}

// Real sessions: two worker processes play what one process plays, and two shards together play the whole.
TEST(RealRuns, WorkersAndShardsPlayTheSameRunsAsOneProcess) {
  zk::log::LogCapture quiet;
  RealRunOptions o;
  o.runs = 3;
  // One run a session makes three sessions, enough for two workers or two shards to have something
  // to divide.
  o.sessionRuns = 1;
  o.seed = 21;
  // The process id keeps test processes running at the same time out of each other's files.
  o.workDir = std::filesystem::temp_directory_path() / ("zk-balance-" + std::to_string(::getpid()));
  auto lines = [](const std::vector<RunFigures>& runs) {
    std::vector<std::string> out;
    for (const auto& f : runs) out.push_back(Balance::toJsonLine(f));
    return out;
  };
  o.jobs = 1;
  const auto one = lines(Balance::playReal(o));
  ASSERT_EQ(one.size(), 3u);
  o.jobs = 2;
  // Compares the order as well: workers may finish in any order, but the runs must come back as
  // one process lists them.
  EXPECT_EQ(lines(Balance::playReal(o)), one);
  o.jobs = 1;
  o.shardCount = 2;
  auto first = lines(Balance::playReal(o));
  o.shardIndex = 2;
  auto second = lines(Balance::playReal(o));
  first.insert(first.end(), second.begin(), second.end());
  // Shard 1 plays sessions 0 and 2 and shard 2 plays session 1, so the joined list is out of
  // order. Sorting both sides removes only that difference; a missing or doubled run still fails.
  std::sort(first.begin(), first.end());
  auto sorted = one;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(first, sorted);
  std::filesystem::remove_all(o.workDir);
}

}  // namespace
