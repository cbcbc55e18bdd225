// A thousand autoplayed runs in one process: resident memory at run 100 and at run 1,000, and the sizes of the
// object pools, which must stop growing (the generators' spawn pools are rebuilt each run). The game is
// started as the app starts it, with a real profile in a temporary data directory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/game/support/game_start.h"
#include "bench/support/goals.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/content/game_scene.h"
#include "game/content/world_content.h"
#include "game/run/run_links.h"
#include "game/world/environment_generator.h"
#include "game/world/generic_pooler.h"
#include "game/world/score_tile.h"

namespace {

double residentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct RunSample {
  double rssMiB = 0;
  size_t objects = 0;         // live game objects in the world
  size_t markers = 0;         // pooled score markers
  size_t blockInstances = 0;  // instances made this run by the three spawn pools
};

void BM_SoakThousandRuns(benchmark::State& state) {
  zk::log::setLevel(spdlog::level::err);
  const int runs = int(state.range(0));
  for (auto _ : state) {
    std::vector<RunSample> samples;
    std::vector<WorldGeneration::EnvironmentGenerator*> gens;
    zarnok::GameSceneOptions o;
    o.autoplay = true;
    o.seed = 7;
    o.runs = runs;
    zk::World* world = nullptr;
    o.printRunLine = [&](const std::string&) {
      RunSample s;
      s.rssMiB = residentMiB();
      s.objects = world->objectCount();
      s.markers = world->findObjectsOfType<WorldGeneration::ScoreTile>(true).size();
      for (auto* g : gens)
        if (g->spawnPool()) s.blockInstances += g->spawnPool()->instantiatedCount();
      samples.push_back(s);
    };
    zk::bench::StartedGame game(
        {[&gens, o](zk::World& w) {
          zarnok::buildGameScene(w, o);
          zarnok::addWorldContent(w);
          for (const char* n : {"WaterTubeGenerator", "EnvironmentGenerator", "CloudsGenerator"})
            gens.push_back(w.find(n)->getComponent<WorldGeneration::EnvironmentGenerator>());
        }},
        7);
    world = &game.world;
    for (long frame = 0; frame < 60L * 90 * runs && !world->quitRequested(); frame++) world->runFrame(1.0f / 60.0f);

    state.counters["runs"] = double(samples.size());
    if (samples.size() < size_t(runs) || runs < 100) continue;
    const RunSample& early = samples[99];
    const RunSample& late = samples.back();
    state.counters["rss_run100_MiB"] = early.rssMiB;
    state.counters["rss_last_MiB"] = late.rssMiB;
    state.counters["rss_growth_pct"] = (late.rssMiB - early.rssMiB) / early.rssMiB * 100;
    state.counters["objects_run100"] = double(early.objects);
    state.counters["objects_last"] = double(late.objects);
    // The spawn pools are rebuilt each run, so each run's count of block instances depends only on that run;
    // the marker pool lives for the whole process and must stay at its first size.
    size_t markersEarly = 0, markersLate = 0, blocksMax = 0;
    double blocksEarly = 0, blocksLate = 0;
    for (size_t i = 0; i < samples.size(); i++) {
      if (i < 100) {
        markersEarly = std::max(markersEarly, samples[i].markers);
        blocksEarly += double(samples[i].blockInstances) / 100;
      } else {
        markersLate = std::max(markersLate, samples[i].markers);
        blocksLate += double(samples[i].blockInstances) / double(samples.size() - 100);
      }
      blocksMax = std::max(blocksMax, samples[i].blockInstances);
    }
    state.counters["markers_max_first100"] = double(markersEarly);
    state.counters["markers_max_after100"] = double(markersLate);
    state.counters["block_instances_per_run_mean_first100"] = blocksEarly;
    state.counters["block_instances_per_run_mean_after100"] = blocksLate;
    state.counters["block_instances_per_run_max"] = double(blocksMax);
    // The judged figures: what the pools grew by after run 100, in markers and in block instances per run.
    state.counters["markers_growth_after100"] = double(markersLate) - double(markersEarly);
    state.counters["block_instances_change_pct"] = blocksEarly > 0 ? (blocksLate - blocksEarly) / blocksEarly * 100 : 0;
  }
  state.SetLabel(
      "goals: |rss_growth_pct| <= 5; markers_growth_after100 = 0; block instances per run: the mean after run 100 "
      "within 5% of the first 100 runs");
}
BENCHMARK(BM_SoakThousandRuns)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

// Memory and pool sizes do not depend on the machine's speed: each goal fails hard.
const bool kGoals[] = {
    zk::bench::countWithin("BM_SoakThousandRuns", "rss_growth_pct", -5, 5),
    zk::bench::countAtMost("BM_SoakThousandRuns", "markers_growth_after100", 0),
    zk::bench::countWithin("BM_SoakThousandRuns", "block_instances_change_pct", -5, 5),
};

}  // namespace

ZK_BENCH_MAIN()
