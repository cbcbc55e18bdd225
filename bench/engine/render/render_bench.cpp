// The cost of drawing one frame of the demo scene at 720 x 1280 on this machine's OpenGL (Mesa's software
// rasteriser here), GPU work included, and the cost of making every sound at start-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "bench/support/goals.h"
#include "engine/audio/default_sounds.h"
#include "engine/backend_sdl/gl_renderer.h"
#include "engine/backend_sdl/sdl_window.h"
#include "engine/core/world.h"
#include "tests/support/demo_scene.h"

namespace {

void BM_DemoFrame720x1280(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  zk::sdl::WindowOptions o;
  o.width = 720;
  o.height = 1280;
  o.vsync = false;
  auto window = zk::sdl::SdlWindow::open(o);
  if (!window) {
    state.SkipWithError("no OpenGL 3.3 context");
    return;
  }
  zk::World world(zk::WorldOptions{{}, 3});
  zk::sdl::buildDemoScene(world);
  zk::sdl::GlRenderer renderer;
  zk::sdl::Viewport vp = window->viewport();
  world.setScreenSize(float(vp.width), float(vp.height));
  renderer.setViewport(vp);
  // Warm up: buffers uploaded, glyphs rasterised, the splash in full flow.
  for (int i = 0; i < 30; i++) {
    world.runFrame(1.0f / 60);
    renderer.render(world, vp.width, vp.height);
    window->swap();
  }
  for (auto _ : state) {
    world.runFrame(1.0f / 60);  // simulation, not timed
    auto t0 = std::chrono::steady_clock::now();
    renderer.render(world, vp.width, vp.height);
    renderer.finish();
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    window->swap();
  }
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["particles"] = renderer.stats().particles;
  state.counters["triangles"] = renderer.stats().triangles;
  state.SetLabel("goal: median <= 4.17 ms (25% of a 16.7 ms frame)");
}
BENCHMARK(BM_DemoFrame720x1280)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5);

void BM_SynthesiseEverySound(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zk::defaultSoundGroups(44100));
  state.SetLabel("part of start-up: goal for the whole cold start <= 1 s");
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond)->Iterations(3);

const bool kGoals[] = {
    zk::bench::timeAtMost("BM_DemoFrame720x1280", "time_ns", 4.17e6),
};

}  // namespace

ZK_BENCH_MAIN()
