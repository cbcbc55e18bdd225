// Frame cost of the engine core and heap allocations in steady frames.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/goals.h"
#include "engine/core/world.h"
#include "game/core/signal.h"

namespace {

// Adds no behaviour of its own, so the first benchmark times what the world spends on the objects;
// elsewhere it owns subscriptions and routines.
struct Idle : zk::Component {};

void BM_FrameWith1000IdleBehaviours(benchmark::State& state) {
  zk::World world(zk::WorldOptions{{}, 1});
  for (int i = 0; i < 1000; i++) world.createObject("b")->addComponent<Idle>();
  // One untimed frame, so work done once for new objects is not measured.
  world.runFrame(1.0f / 60.0f);
  for (auto _ : state) world.runFrame(1.0f / 60.0f);
  state.SetLabel("goal <= 20 us per frame");
}
BENCHMARK(BM_FrameWith1000IdleBehaviours)->Unit(benchmark::kMicrosecond);

void BM_FireOneValueToTenListenersAndDeliver(benchmark::State& state) {
  zk::World world(zk::WorldOptions{{}, 1});
  SignalsFramework::Signal<float> signal;
  float sink = 0;
  for (int i = 0; i < 10; i++) {
    auto* c = world.createObject("l")->addComponent<Idle>();
    signal.Subscribe([&sink](const float& v) { sink += v; }).addTo(c);
  }
  for (auto _ : state) {
    // One timed round is a Fire plus the queue run that hands the value to the ten listeners.
    signal.Fire(1.0f);
    world.dispatcher().runQueue();
  }
  benchmark::DoNotOptimize(sink);
  state.SetLabel("goal <= 1 us");
}
BENCHMARK(BM_FireOneValueToTenListenersAndDeliver)->Unit(benchmark::kNanosecond);

zk::Routine waitForever(int& n) {
  while (true) {
    n++;
    // At 1/60 s a frame, this wait spans about 60,000 frames.
    co_await zk::WaitSeconds{1000.0f};
  }
}

// Signal traffic with value payloads and routines that are waiting: no heap allocation per frame.
void BM_AllocationsPerSteadyFrame(benchmark::State& state) {
  zk::World world(zk::WorldOptions{{}, 1});
  SignalsFramework::Signal<float> speed;
  SignalsFramework::Signal<zk::Vector3> point;
  float sink = 0;
  int ticks = 0;
  for (int i = 0; i < 10; i++) {
    auto* c = world.createObject("l")->addComponent<Idle>();
    speed.Subscribe([&sink](const float& v) { sink += v; }).addTo(c);
    point.Subscribe([&sink](const zk::Vector3& v) { sink += v.x; }).addTo(c);
    c->startRoutine(waitForever(ticks));
    // The counter comes in as a parameter, not a capture: parameters are kept in the coroutine
    // frame, while the lambda object is gone at the end of this statement, long before the routine
    // finishes.
    c->startRoutine([](int& n) -> zk::Routine {
      while (true) {
        n++;
        co_await zk::WaitFrame{};
      }
    }(ticks));
  }
  // Lets queues and routines reach their steady state before allocations are counted.
  for (int i = 0; i < 10; i++) world.runFrame(1.0f / 60.0f);
  long frames = 0;
  long before = zk::bench::allocations();
  for (auto _ : state) {
    speed.Fire(3.0f);
    point.Fire({1, 2, 3});
    world.runFrame(1.0f / 60.0f);
    frames++;
  }
  long after = zk::bench::allocations();
  benchmark::DoNotOptimize(sink);
  // The fallback to 1 avoids dividing by zero when no frame ran.
  state.counters["allocs_per_frame"] = double(after - before) / double(frames ? frames : 1);
  state.SetLabel("goal: 0 allocs per frame");
}
BENCHMARK(BM_AllocationsPerSteadyFrame)->Unit(benchmark::kMicrosecond);

// Limits are in nanoseconds whatever unit a benchmark displays, so 20e3 is the 20 us of its label.
const bool kGoals[] = {
    zk::bench::timeAtMost("BM_FrameWith1000IdleBehaviours", "time_ns", 20e3),
    zk::bench::timeAtMost("BM_FireOneValueToTenListenersAndDeliver", "time_ns", 1e3),
    zk::bench::countAtMost("BM_AllocationsPerSteadyFrame", "allocs_per_frame", 0),
};

}  // namespace

ZK_BENCH_MAIN()
