/*
 * Judges benchmark results against registered goals and turns the verdict into the exit code.
 * addGoal fills one list before main; runWithGoals then runs the benchmarks with a GoalReporter,
 * which gathers runs as they are reported and judges them in Finalize. A goal whose benchmark did
 * not run prints no line and fails nothing.
 */
#include "bench/support/goals.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace zk::bench {
namespace {

// A function-local static is built on first use, so goals can register from static initialisers in
// any unit, whatever their order.
std::vector<Goal>& goals() {
  static std::vector<Goal> all;
  return all;
}

std::string bound(const Goal& g) {
  char text[64];
  const bool hasMin = g.min > -std::numeric_limits<double>::infinity();
  if (hasMin && g.max < std::numeric_limits<double>::infinity()) {
    std::snprintf(text, sizeof text, "%g .. %g", g.min, g.max);
  } else if (hasMin) {
    std::snprintf(text, sizeof text, ">= %g", g.min);
  } else {
    std::snprintf(text, sizeof text, "<= %g", g.max);
  }
  return text;
}

class GoalReporter : public benchmark::ConsoleReporter {
 public:
  explicit GoalReporter(bool strict) : strict_(strict) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Kept until Finalize, because a median arrives after the single runs it replaces.
    runs_.insert(runs_.end(), runs.begin(), runs.end());
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    // With repetitions only the median speaks for a benchmark; alone, its one run.
    std::set<std::string> withMedian;
    for (const Run& run : runs_)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") withMedian.insert(run.run_name.str());
    for (const Run& run : runs_) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // With a median present, the single runs, mean and deviation are skipped; without one, every
      // aggregate is.
      if (withMedian.contains(run.run_name.str()) ? !median : run.run_type == Run::RT_Aggregate) continue;
      for (const Goal& g : goals())
        if (g.benchmark == run.run_name.function_name) judge(run, g);
    }
    std::fflush(stdout);
  }

  bool failed() const { return failed_; }

 private:
  void judge(const Run& run, const Goal& g) {
    double value = 0;
    if (g.figure == "time_ns") {
      // The multiplier is units per second: 2 ms gives 2 * 1e9 / 1e3 = 2e6 ns.
      value = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    } else if (auto c = run.counters.find(g.figure); c != run.counters.end()) {
      value = c->second.value;
    } else {
      print(run, g, "-", "NO FIGURE");
      // A missing counter fails even a time goal without --strict.
      failed_ = true;
      return;
    }
    // Both bounds are inclusive; NaN satisfies neither, so it misses.
    const bool met = value >= g.min && value <= g.max;
    if (!met && (g.kind == GoalKind::Count || strict_)) failed_ = true;
    char figure[64];
    std::snprintf(figure, sizeof figure, "%g", value);
    print(run, g, figure, met ? "ok" : g.kind == GoalKind::Count ? "FAILED" : "MISSED");
  }

  static void print(const Run& run, const Goal& g, const char* value, const char* verdict) {
    std::printf("goal|%s|%s|%s|%s|%s\n", run.benchmark_name().c_str(), g.figure.c_str(), value, bound(g).c_str(),
                verdict);
  }

  bool strict_;
  bool failed_ = false;
  std::vector<Run> runs_;
};

}  // namespace

bool addGoal(Goal goal) {
  goals().push_back(std::move(goal));
  return true;
}

int runWithGoals(int argc, char** argv) {
  std::vector<char*> args;
  bool strict = false;
  for (int i = 0; i < argc; ++i) {
    // Taken out here, since the library would reject the flag as unrecognised.
    if (i > 0 && std::strcmp(argv[i], "--strict") == 0) {
      strict = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  // Strict judges time on the median of five, so one slow moment of the machine is not a miss.
  static char repetitions[] = "--benchmark_repetitions=5";
  static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  if (strict) {
    args.push_back(repetitions);
    args.push_back(aggregatesOnly);
  }
  int count = static_cast<int>(args.size());
  // argv ends in a null that the count leaves out.
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  GoalReporter reporter(strict);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.failed() ? 1 : 0;
}

}  // namespace zk::bench
