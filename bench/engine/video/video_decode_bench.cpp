// Decoding a served 1280x720 clip on the source's one worker thread, each frame taken as soon as it is
// ready: frames per second, and the allocations of steady playback (after the first frames sized the
// buffers).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <thread>

#include "bench/support/alloc_counter.h"
#include "bench/support/goals.h"
#include "engine/video/ffmpeg_video_source.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_clip.h"

namespace {

constexpr int kFps = 30;
constexpr double kSeconds = 4.0;
constexpr int kWarmFrames = 10;

void BM_Decode720p(benchmark::State& state) {
  std::string error;
  const std::string clip = zk::testing::makeTestClip({1280, 720, kFps, kSeconds}, &error);
  if (clip.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  zk::testing::LoopbackHttpServer server(
      [&clip](const std::string& request) { return zk::testing::httpServeBody(request, clip, "video/mp4"); });
  zk::Texture texture;
  int64_t frames = 0, steadyFrames = 0, steadyAllocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    zk::video::FfmpegVideoSource source;
    source.open(server.url("/clip.mp4"));
    while (source.status() == zk::video::SourceStatus::Opening) std::this_thread::yield();
    if (source.status() != zk::video::SourceStatus::Ready) {
      state.SkipWithError(source.error().c_str());
      return;
    }
    state.ResumeTiming();
    // Steps the clock one frame each time a new frame arrives, so every frame is decoded and shown once.
    double t = 0;
    int shown = 0;
    int64_t allocsAtWarm = 0;
    uint64_t revision = texture.revision();
    while (!source.present(t, &texture)) {
      if (texture.revision() == revision) {
        std::this_thread::yield();
        continue;
      }
      revision = texture.revision();
      if (++shown == kWarmFrames) allocsAtWarm = zk::bench::allocations();
      t = shown / double(kFps) + 1e-6;  // not a running sum: it must reach the end exactly
    }
    frames += shown;
    steadyFrames += shown - kWarmFrames;
    steadyAllocs += zk::bench::allocations() - allocsAtWarm;
    state.PauseTiming();
    source.close();
    state.ResumeTiming();
  }
  state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  state.counters["allocs/frame"] = steadyFrames > 0 ? double(steadyAllocs) / double(steadyFrames) : 0;
  state.SetLabel("goal >= 60 fps, 0 allocs/frame");
}
BENCHMARK(BM_Decode720p)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

const bool kGoals[] = {
    zk::bench::timeAtLeast("BM_Decode720p", "fps", 60),
    zk::bench::countAtMost("BM_Decode720p", "allocs/frame", 0),
};

}  // namespace

ZK_BENCH_MAIN()
