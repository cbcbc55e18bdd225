#pragma once
// Balancing on the real game: whole autoplayed sessions (a fresh profile each, the bot buying upgrades by one
// of the calculator's strategies), headless, spread over worker processes, each run reported as one JSON line,
// then percentiles per run number. Sessions are independent by seed, so a sweep can also be cut into shards
// and played on several machines (their JSON lines concatenated give the same summary).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/upgrade_shopper.h"

namespace Balance {

struct RealRunOptions {
  int runs = 100;        // over all shards
  int sessionRuns = 20;  // runs per fresh profile
  int jobs = 0;          // worker processes; 0: $JOBS, else the cores
  uint32_t seed = 1;     // of session 0; session s plays seed + s
  float skill = 0.7f;
  int shardIndex = 1;  // 1-based: this process plays sessions s with s % shardCount == shardIndex - 1
  int shardCount = 1;
  std::filesystem::path out;  // the JSON lines; empty: not written
  zarnok::ShopStrategy strategy = zarnok::ShopStrategy::OneByOne;
  std::filesystem::path workDir;  // session data folders; empty: a fresh temporary folder, removed after
};

struct RunFigures {
  uint32_t seed = 0;
  int session = 0;
  int run = 0;  // 1-based within the session
  double distance = 0;
  int64_t reward = 0;
  int speedLevel = 0, accelerationLevel = 0, offlineEarningLevel = 0;
  double gameTime = 0;  // seconds of game time the run took, menu included
};

std::string toJsonLine(const RunFigures& f);
std::optional<RunFigures> parseJsonLine(std::string_view line);

// The sessions this shard plays, in order, and how many runs each has.
struct SessionPlan {
  int session = 0;
  int runs = 0;
};
std::vector<SessionPlan> planSessions(const RealRunOptions& o);

// One session in this process; each finished run is handed to `report` as it ends.
void playSession(const RealRunOptions& o, const SessionPlan& s, const std::filesystem::path& dataDir,
                 const std::function<void(const RunFigures&)>& report);

// Plays the shard on the workers and returns every run, sorted by session and run.
std::vector<RunFigures> playReal(const RealRunOptions& o);

// What the calculator predicts for a run number (1-based): distance and income; nullopt where it has nothing.
using Prediction = std::function<std::optional<std::pair<double, int64_t>>(int run)>;
void printSummary(std::ostream& out, const std::vector<RunFigures>& runs, const Prediction& calculator = {});

// The p-th percentile (0..100) by linear interpolation between closest ranks; 0 for an empty list.
double percentile(std::vector<double> values, double p);

int defaultJobs();

}  // namespace Balance
