// The tween pass with 1,000 live tweens: time per frame, and heap allocations per steady-state frame
// (counted by a replaced global operator new).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/goals.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"

namespace {

using namespace zk;
using namespace zk::tween;

constexpr float kFrame = 1.0f / 60.0f;

// 1,000 endless tweens of every common kind: getter/setter floats, world moves, scales, rotations, and
// two-step sequences (the HUD pulses).
struct Scene {
  World world{WorldOptions{{}, 1}};
  std::vector<float> values = std::vector<float>(200);
  TweenSystem& tweens = world.system<TweenSystem>();

  Scene() {
    for (int i = 0; i < 200; i++) {
      float* v = &values[size_t(i)];
      tweens.to([v] { return *v; }, [v](float x) { *v = x; }, 1, 0.5f + 0.001f * i).setLoops(-1, LoopType::Yoyo);
      Transform& t = world.createObject("o")->transform();
      moveTo(t, {1, 2, float(i)}, 1).setLoops(-1, LoopType::Yoyo);
      scaleTo(t, 1.2f, 0.7f).setLoops(-1, LoopType::Yoyo);
      localRotateTo(t, {0, 90, 0}, 0.9f).setLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 100; i++) {
      Transform& t = world.createObject("hud")->transform();
      tweens.sequence().append(scaleTo(t, 1.2f, 0.6f)).append(scaleTo(t, 1.0f, 0.6f)).setLoops(-1, LoopType::Restart);
    }
    for (int i = 0; i < 10; i++) world.runFrame(kFrame);  // every tween started, start values captured
  }
};

void BM_TweenPass1000(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.tweens.update(kFrame, kFrame);
  state.SetLabel("1000 tweens; goal <= 100 us per frame");
  state.counters["live"] = double(scene.tweens.aliveCount() - 100);  // tweens, not counting the sequences
}
BENCHMARK(BM_TweenPass1000)->Unit(benchmark::kMicrosecond);

void BM_AllocationsPerFrame(benchmark::State& state) {
  Scene scene;
  long frames = 0, inPass = 0, inWorldFrame = 0;
  for (auto _ : state) {
    long before = zk::bench::allocations();
    scene.tweens.update(kFrame, kFrame);
    long mid = zk::bench::allocations();
    scene.world.runFrame(kFrame);
    inPass += mid - before;
    inWorldFrame += zk::bench::allocations() - mid;
    frames++;
  }
  state.counters["allocs_per_tween_pass"] = double(inPass) / double(frames);
  state.counters["allocs_per_world_frame"] = double(inWorldFrame) / double(frames);
  state.SetLabel("goal: 0 allocations per tween pass");
}
BENCHMARK(BM_AllocationsPerFrame)->Unit(benchmark::kMicrosecond);

const bool kGoals[] = {
    zk::bench::timeAtMost("BM_TweenPass1000", "time_ns", 100e3),
    zk::bench::countAtMost("BM_AllocationsPerFrame", "allocs_per_tween_pass", 0),
};

}  // namespace

ZK_BENCH_MAIN()
