// The three generators streaming the real block sets while the vehicle moves at its top speed: the cost of a
// frame that places nothing, its heap allocations, and the cost of placing and removing a block.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/goals.h"
#include "engine/core/log.h"
#include "engine/core/profiling.h"
#include "engine/core/world.h"
#include "game/content/block_set.h"
#include "game/world/environment_generator.h"

namespace {

constexpr float kTopSpeed = 80;  // m/s, the gearbox's maximum
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDownhillLength = 60;

double median(std::vector<double>& v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_StreamingAtTopSpeed(benchmark::State& state) {
  zk::log::setLevel(spdlog::level::warn);
  for (auto _ : state) {
    zk::World world(zk::WorldOptions{{}, 7});
    zk::GameObject* player = world.createObject("Vehicle");
    std::vector<WorldGeneration::EnvironmentGenerator*> gens;
    for (const char* asset : {"world/slide.json", "world/scenery.json", "world/clouds.json"}) {
      zarnok::BlockSet set = zarnok::loadBlockSet(asset, 0.35f);
      auto* g = world.createObject(asset)->addComponent<WorldGeneration::EnvironmentGenerator>();
      set.applyTo(*g);
      if (gens.empty()) g->_startSpawnOffsetZ = g->_distancePast + kDownhillLength;
      g->LoadWorld(set.config, &player->transform());
      gens.push_back(g);
    }
    const long frames = long(state.range(0));
    const float step = kTopSpeed * kFrame;
    // Warm-up: every template of the sets has been instantiated once and returned, so later placements reuse.
    for (int i = 0; i < 60 * 60; i++) {
      player->transform().translate({0, 0, step});
      for (auto* g : gens) g->UpdateWorld();
    }
    std::vector<double> idleNs, changeNs;
    idleNs.reserve(size_t(frames));
    changeNs.reserve(size_t(frames));
    long idleAllocs = 0;
    uint64_t changes = 0;
    for (long i = 0; i < frames; i++) {
      player->transform().translate({0, 0, step});
      uint64_t before = zk::profiling::structuralChanges;
      long allocsBefore = zk::bench::allocations();
      auto t0 = std::chrono::steady_clock::now();
      for (auto* g : gens) g->UpdateWorld();
      auto t1 = std::chrono::steady_clock::now();
      double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
      if (zk::profiling::structuralChanges == before) {
        idleNs.push_back(ns);
        idleAllocs += zk::bench::allocations() - allocsBefore;
      } else {
        changeNs.push_back(ns);
        changes += zk::profiling::structuralChanges - before;
      }
    }
    double changeTotal = 0;
    for (double ns : changeNs) changeTotal += ns;
    state.counters["idle_frames"] = double(idleNs.size());
    state.counters["idle_median_ns"] = median(idleNs);
    state.counters["idle_allocs"] = double(idleAllocs);
    state.counters["placing_frames"] = double(changeNs.size());
    state.counters["placing_frame_median_us"] = median(changeNs) / 1000;
    // A spawn and a despawn each count one change: a block placed and one removed make a pair.
    state.counters["place_and_remove_us"] = changes ? changeTotal / (double(changes) / 2) / 1000 : 0;
    state.counters["slide_instances"] = double(gens[0]->spawnPool()->Count());
  }
  state.SetLabel("goals: idle_median_ns <= 1000, idle_allocs = 0; place_and_remove_us reported");
}
BENCHMARK(BM_StreamingAtTopSpeed)->Arg(60 * 60 * 5)->Unit(benchmark::kMillisecond)->Iterations(1);

const bool kGoals[] = {
    zk::bench::timeAtMost("BM_StreamingAtTopSpeed", "idle_median_ns", 1000),
    zk::bench::countAtMost("BM_StreamingAtTopSpeed", "idle_allocs", 0),
};

}  // namespace

ZK_BENCH_MAIN()
