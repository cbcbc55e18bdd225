// The whole game played headless by the bot: game seconds per wall second, where a frame's time goes, and
// heap allocations per frame once the first run is over.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "bench/support/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/profiling.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "game/content/game_scene.h"
#include "game/run/custom_time.h"

namespace {

void BM_AutoplayHundredRuns(benchmark::State& state) {
  zk::log::setLevel(spdlog::level::warn);
  // The game scene runs here without the start-up that attaches the player profile; each run's report of
  // that would only fill the output.
  zk::log::get("profile")->set_level(spdlog::level::off);
  zk::ParticleSystem::setVisualsNeeded(false);  // headless: nothing draws them
  for (auto _ : state) {
    zk::World world(zk::WorldOptions{{}, 7});
    TimeManagement::CustomTime::Init();
    int runs = 0;
    zarnok::GameSceneOptions o;
    o.autoplay = true;
    o.seed = 7;
    o.runs = 100;
    o.printRunLine = [&](const std::string&) { runs++; };
    world.loadSceneAsync(world.addScene({"Game", [o](zk::World& w) { zarnok::buildGameScene(w, o); }}));
    zk::profiling::reset();
    zk::profiling::enabled = true;
    // ZK_TRACE_ALLOCS=1 prints where the allocations after the first run come from.
    const bool trace = std::getenv("ZK_TRACE_ALLOCS") != nullptr;
    bool tracing = false;
    long frames = 0, steadyFrames = 0, steadyAllocs = 0, changeFrames = 0, changeAllocs = 0;
    // Allocations in steady frames of the second half: a peak reached late (more effects alive at once
    // than ever before) shows above; an allocation that recurs shows here too.
    long lateSteadyAllocs = 0;
    auto start = std::chrono::steady_clock::now();
    while (!world.quitRequested() && frames < 60L * 60 * 200) {
      uint64_t changesBefore = zk::profiling::structuralChanges;
      long allocsBefore = zk::bench::allocations();
      world.runFrame(1.0f / 60.0f);
      frames++;
      if (runs < 1) continue;  // the first run warms every pool
      if (trace && !tracing) zk::bench::traceAllocations(tracing = true);
      long allocs = zk::bench::allocations() - allocsBefore;
      const bool steady = zk::profiling::structuralChanges == changesBefore;
      if (tracing) zk::bench::endTracedFrame(steady);
      if (steady) {
        steadyFrames++;
        steadyAllocs += allocs;
        if (runs >= o.runs / 2) lateSteadyAllocs += allocs;
      } else {
        changeFrames++;
        changeAllocs += allocs;
      }
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    zk::profiling::enabled = false;
    if (tracing) {
      zk::bench::traceAllocations(false);
      zk::bench::printAllocationSites(20);
    }
    double game = world.time().time;
    double physics = zk::profiling::physicsStep.seconds, generators = zk::profiling::generators.seconds;
    state.counters["runs"] = runs;
    state.counters["game_s_per_wall_s"] = game / wall;
    state.counters["frame_us"] = wall / double(frames) * 1e6;
    state.counters["physics_us_per_frame"] = physics / double(frames) * 1e6;
    state.counters["generators_us_per_frame"] = generators / double(frames) * 1e6;
    state.counters["logic_us_per_frame"] = (wall - physics - generators) / double(frames) * 1e6;
    state.counters["allocs_per_steady_frame"] = steadyFrames ? double(steadyAllocs) / double(steadyFrames) : 0;
    state.counters["steady_frames"] = double(steadyFrames);
    state.counters["steady_allocs_second_half"] = double(lateSteadyAllocs);
    state.counters["allocs_per_changing_frame"] = changeFrames ? double(changeAllocs) / double(changeFrames) : 0;
    state.counters["changing_frames"] = double(changeFrames);
  }
  state.SetLabel("goals: >= 3000 game s per wall s; 0 allocs per steady frame");
}
BENCHMARK(BM_AutoplayHundredRuns)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
