// The whole game played headless by the bot, started the way the app starts it (splash scene, services,
// profile) in a temporary data directory, so the profile's saves are part of what is measured: game seconds
// per wall second, where a frame's time goes, heap allocations per frame once the first run is over, and
// the worst frame that holds a save.
//
// The player is offline and has not signed in, so the figures are the game's own. The data directory is
// in memory (/dev/shm) where there is one: a disk's flush time depends on the disk and on what else the
// machine writes, not on the game. ZK_BENCH_DATA_DIR=folder puts it on a disk of your choice;
// ZK_BENCH_ONLINE=1 and ZK_BENCH_SIGNIN=1 add the network services and the signed-in cloud merges.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "bench/support/alloc_counter.h"
#include "bench/support/goals.h"
#include "engine/core/atomic_write.h"
#include "engine/core/log.h"
#include "engine/core/profiling.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "game/content/game_scene.h"
#include "game/profile/auto_login.h"
#include "game/run/custom_time.h"
#include "game/startup/startup.h"

namespace {

// A fresh data directory, removed after the world that writes into it is gone.
struct TempDataDir {
  std::filesystem::path path;
  TempDataDir() {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "";
    if (const char* dir = std::getenv("ZK_BENCH_DATA_DIR"); dir && *dir) parent = dir;
    if (parent.empty()) parent = std::filesystem::temp_directory_path();
    std::string pattern = (parent / "zk-bench-run-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

void BM_AutoplayHundredRuns(benchmark::State& state) {
  zk::log::setLevel(spdlog::level::warn);
  zk::ParticleSystem::setVisualsNeeded(false);  // headless: nothing draws them
  for (auto _ : state) {
    const TempDataDir data;
    int runs = 0;
    zarnok::GameSceneOptions o;
    o.autoplay = true;
    o.seed = 7;
    o.runs = 100;
    o.printRunLine = [&](const std::string&) { runs++; };
    zk::World world(zk::WorldOptions{data.path, 7});
    if (std::getenv("ZK_BENCH_SIGNIN") == nullptr)
      world.preferences().setInt(std::string(PlayerControl::AutoLogin::AutoLoginConst), 0);
    TimeManagement::CustomTime::Init();
    Startup::StartupOptions startup;
    startup.offline = std::getenv("ZK_BENCH_ONLINE") == nullptr;
    startup.gameSceneContent.push_back([o](zk::World& w) { zarnok::buildGameScene(w, o); });
    Startup::Start(world, startup);
    zk::profiling::reset();
    zk::profiling::enabled = true;
    // ZK_TRACE_ALLOCS=1 prints where the allocations after the first run come from.
    const bool trace = std::getenv("ZK_TRACE_ALLOCS") != nullptr;
    bool tracing = false;
    long frames = 0, steadyFrames = 0, steadyAllocs = 0, changeFrames = 0, changeAllocs = 0;
    // Allocations in steady frames of the second half: a peak reached late (more effects alive at once
    // than ever before) shows above; an allocation that recurs shows here too.
    long lateSteadyAllocs = 0;
    // Frames that wrote a file (the profile after a change, the cloud copy, achievements): they may
    // allocate (the record is serialised), so they count as changing frames.
    long saveFrames = 0;
    double worstSaveFrame = 0;
    auto start = std::chrono::steady_clock::now();
    while (!world.quitRequested() && frames < 60L * 60 * 200) {
      uint64_t changesBefore = zk::profiling::structuralChanges;
      const std::uint64_t writesBefore = zk::saveStats().writes;
      long allocsBefore = zk::bench::allocations();
      const auto frameStart = std::chrono::steady_clock::now();
      world.runFrame(1.0f / 60.0f);
      const bool saved = zk::saveStats().writes != writesBefore;
      if (saved) {
        saveFrames++;
        worstSaveFrame = std::max(worstSaveFrame,
                                  std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
      }
      frames++;
      if (runs < 1) continue;  // the first run warms every pool
      if (trace && !tracing) zk::bench::traceAllocations(tracing = true);
      long allocs = zk::bench::allocations() - allocsBefore;
      const bool steady = zk::profiling::structuralChanges == changesBefore && !saved;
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
    state.counters["save_frames"] = double(saveFrames);
    state.counters["worst_save_frame_us"] = worstSaveFrame * 1e6;
  }
  state.SetLabel("floor >= 1000 game s per wall s; 0 allocs per steady frame once warmed up");
}
BENCHMARK(BM_AutoplayHundredRuns)->Unit(benchmark::kMillisecond)->Iterations(1);

const bool kGoals[] = {
    zk::bench::timeAtLeast("BM_AutoplayHundredRuns", "game_s_per_wall_s", 1000),
    // The first runs still grow pools, particle buffers and sound channels to their working size (about 17
    // allocations in all), so the hard goal is on the steady frames of the second half; the overall rate is
    // printed to show what the warm-up costs.
    zk::bench::countAtMost("BM_AutoplayHundredRuns", "steady_allocs_second_half", 0),
};

}  // namespace

ZK_BENCH_MAIN()
