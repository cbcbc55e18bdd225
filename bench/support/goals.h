#pragma once
// Goals beside the figures, judged when the benchmarks have run. A count goal (allocations, bytes, sizes) is
// exact, so a miss fails the program; a time goal depends on the machine and its load, so a miss prints
// MISSED and fails only with --strict, which also judges the median of five repetitions.
#include <benchmark/benchmark.h>

#include <limits>
#include <string>

namespace zk::bench {

enum class GoalKind { Count, Time };

struct Goal {
  std::string benchmark;  // the function's name, e.g. "BM_AllocationsPerSteadyFrame"
  std::string figure;     // a counter's name, or "time_ns" for the adjusted real time per iteration
  GoalKind kind = GoalKind::Count;
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
};

// Registers a goal before main; returns true so a namespace-scope bool can hold the call.
bool addGoal(Goal goal);

inline bool countAtMost(std::string benchmark, std::string figure, double max) {
  return addGoal(
      {std::move(benchmark), std::move(figure), GoalKind::Count, -std::numeric_limits<double>::infinity(), max});
}
inline bool countWithin(std::string benchmark, std::string figure, double min, double max) {
  return addGoal({std::move(benchmark), std::move(figure), GoalKind::Count, min, max});
}
inline bool timeAtMost(std::string benchmark, std::string figure, double max) {
  return addGoal(
      {std::move(benchmark), std::move(figure), GoalKind::Time, -std::numeric_limits<double>::infinity(), max});
}
inline bool timeAtLeast(std::string benchmark, std::string figure, double min) {
  return addGoal({std::move(benchmark), std::move(figure), GoalKind::Time, min});
}

// Runs the registered benchmarks and judges every goal; prints one "goal|..." line per judgement (bench/run.sh
// gathers them). Returns 1 when a count goal failed or, with --strict, a time goal missed.
int runWithGoals(int argc, char** argv);

}  // namespace zk::bench

#define ZK_BENCH_MAIN() \
  int main(int argc, char** argv) { return ::zk::bench::runWithGoals(argc, argv); }
