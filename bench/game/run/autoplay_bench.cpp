// The whole game played headless by the bot, started the way the app starts it (splash scene, services,
// profile) in a temporary data directory, so the profile's saves are part of what is measured: game seconds
// per wall second, where a frame's time goes, heap allocations per frame once the first run is over, and
// the worst frame that holds a save.
//
// A frame is judged against the physics layer alone: every few seconds of game time the bodies and colliders
// of the running game are copied into a bare physics world and stepped at the game's fixed step, and the
// frame's time is printed as a multiple of that bare step per frame. The copies are made and stepped between
// frames and their time is not the game's.
//
// The player is offline and has not signed in, so the figures are the game's own (bench/game/support says
// how to change that and where the data directory lives).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>

#include "bench/game/run/physics_scene_copy.h"
#include "bench/game/support/game_start.h"
#include "bench/support/alloc_counter.h"
#include "bench/support/goals.h"
#include "engine/anim/animator.h"
#include "engine/core/atomic_write.h"
#include "engine/core/log.h"
#include "engine/core/profiling.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/physics_components/physics_system.h"
#include "game/content/game_scene.h"

namespace {

// Game time between two copies of the physics scene, and the steps each copy is timed over. A fresh copy's
// first steps build its contact pairs and rebalance its broadphase tree (a few times the cost of a later
// step), which the game's own world did long ago, so they are stepped untimed first.
constexpr long kFramesBetweenCopies = 60 * 10;
constexpr int kWarmUpStepsPerCopy = 20;
constexpr int kTimedStepsPerCopy = 30;

void BM_AutoplayHundredRuns(benchmark::State& state) {
  zk::log::setLevel(spdlog::level::warn);
  zk::ParticleSystem::setVisualsNeeded(false);  // headless: nothing draws them
  zk::anim::Animator::setDefaultPosesOn(false);
  for (auto _ : state) {
    int runs = 0;
    zarnok::GameSceneOptions o;
    o.autoplay = true;
    o.seed = 7;
    o.runs = 100;
    // The ride's frames, comparable from one version to the next: shopping lengthens the runs, and its tab
    // presses are tap frames (bench_game_ui reports what a tap costs).
    o.shop = false;
    o.dailyGame = false;  // the same reason: a board's frames are the menu's, not the ride's
    o.printRunLine = [&](const std::string&) { runs++; };
    zk::bench::StartedGame started({[o](zk::World& w) { zarnok::buildGameScene(w, o); }}, 7);
    zk::World& world = started.world;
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
    // The bare steps: their seconds and count, the time spent copying and stepping (taken off the wall
    // time), and the game's own physics steps over the frames after the first run.
    double bareSeconds = 0, copyWall = 0;
    long bareSteps = 0, copies = 0, framesAfterFirstRun = 0;
    int advancesAtFirstRun = -1;
    auto* physicsSystem = world.findSystem<zk::PhysicsSystem>();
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
      if (advancesAtFirstRun < 0) {
        physicsSystem = world.findSystem<zk::PhysicsSystem>();
        advancesAtFirstRun = physicsSystem ? physicsSystem->advances() : 0;
      }
      framesAfterFirstRun++;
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
      // Copies allocate and would show in the traced sites, so a traced run has none.
      if (!trace && framesAfterFirstRun % kFramesBetweenCopies == 0) {
        const auto copyStart = std::chrono::steady_clock::now();
        zk::bench::PhysicsSceneCopy copy(world);
        const float dt = world.time().fixedDeltaTime;
        copy.timeSteps(kWarmUpStepsPerCopy, dt);
        bareSeconds += copy.timeSteps(kTimedStepsPerCopy, dt);
        bareSteps += kTimedStepsPerCopy;
        copies++;
        copyWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - copyStart).count();
      }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() - copyWall;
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
    // The bare step per frame: the mean bare step times the game's physics steps per frame.
    const double stepsPerFrame =
        physicsSystem && framesAfterFirstRun
            ? double(physicsSystem->advances() - advancesAtFirstRun) / double(framesAfterFirstRun)
            : 0;
    const double bareStepUs = bareSteps ? bareSeconds / double(bareSteps) * stepsPerFrame * 1e6 : 0;
    state.counters["bare_step_us_per_frame"] = bareStepUs;
    // No copy made: no figure, which misses the goal rather than meeting it.
    state.counters["frame_over_bare_step"] =
        bareStepUs > 0 ? wall / double(frames) * 1e6 / bareStepUs : std::numeric_limits<double>::quiet_NaN();
    state.counters["physics_steps_per_frame"] = stepsPerFrame;
    state.counters["scene_copies"] = double(copies);
    state.counters["allocs_per_steady_frame"] = steadyFrames ? double(steadyAllocs) / double(steadyFrames) : 0;
    state.counters["steady_frames"] = double(steadyFrames);
    state.counters["steady_allocs_second_half"] = double(lateSteadyAllocs);
    state.counters["allocs_per_changing_frame"] = changeFrames ? double(changeAllocs) / double(changeFrames) : 0;
    state.counters["changing_frames"] = double(changeFrames);
    state.counters["save_frames"] = double(saveFrames);
    state.counters["worst_save_frame_us"] = worstSaveFrame * 1e6;
  }
  state.SetLabel(
      "frame <= 2x the bare physics step of the same scene; floor >= 1000 game s per wall s; 0 allocs in the "
      "steady frames of the second half");
}
BENCHMARK(BM_AutoplayHundredRuns)->Unit(benchmark::kMillisecond)->Iterations(1);

const bool kGoals[] = {
    zk::bench::timeAtMost("BM_AutoplayHundredRuns", "frame_over_bare_step", 2),
    zk::bench::timeAtLeast("BM_AutoplayHundredRuns", "game_s_per_wall_s", 1000),
    // The first runs still grow pools, particle buffers and sound channels to their working size (about 17
    // allocations in all), so the hard goal is on the steady frames of the second half; the overall rate is
    // printed to show what the warm-up costs.
    zk::bench::countAtMost("BM_AutoplayHundredRuns", "steady_allocs_second_half", 0),
};

}  // namespace

ZK_BENCH_MAIN()
