// The played profile (every member set) serialised and parsed in memory, as a save and a load do it.
#include <benchmark/benchmark.h>

#include "bench/support/goals.h"
#include "engine/serialization/reader.h"
#include "engine/serialization/writer.h"
#include "tests/engine/serialization/profile_fixture.h"

namespace {

using namespace zk::nrbf;

// The profile values are made once, but the Document is rebuilt on every pass, so the time covers
// the build as well as the write and the read.
void BM_PlayedProfileSerialiseAndParse(benchmark::State& state) {
  const auto profile = fixture::playedProfile();
  std::size_t bytes = 0;
  for (auto _ : state) {
    Document doc = fixture::buildProfile(profile);
    auto written = write(doc);
    auto parsed = read(*written);
    benchmark::DoNotOptimize(parsed);
    // The profile never changes, so the size is the same on every pass and the last one can stand
    // for all.
    bytes = written->size();
  }
  state.SetLabel("build + write + read, goal <= 1 ms");
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PlayedProfileSerialiseAndParse)->Unit(benchmark::kMicrosecond);

void BM_PlayedProfileWrite(benchmark::State& state) {
  // Built before the loop, which leaves write() alone in the timed part.
  const Document doc = fixture::buildProfile(fixture::playedProfile());
  for (auto _ : state) benchmark::DoNotOptimize(write(doc));
  state.SetLabel("write only (part of the 1 ms goal)");
}
BENCHMARK(BM_PlayedProfileWrite)->Unit(benchmark::kMicrosecond);

void BM_PlayedProfileRead(benchmark::State& state) {
  // Holds its own byte buffer, so the data outlives the temporary that write() returned.
  const auto bytes = *write(fixture::buildProfile(fixture::playedProfile()));
  for (auto _ : state) benchmark::DoNotOptimize(read(bytes));
  state.SetLabel("read only (part of the 1 ms goal)");
}
BENCHMARK(BM_PlayedProfileRead)->Unit(benchmark::kMicrosecond);

// The limit is in nanoseconds although the benchmarks print microseconds: 1e6 ns is 1 ms.
const bool kGoals[] = {
    zk::bench::timeAtMost("BM_PlayedProfileSerialiseAndParse", "time_ns", 1e6),
};

}  // namespace

ZK_BENCH_MAIN()
