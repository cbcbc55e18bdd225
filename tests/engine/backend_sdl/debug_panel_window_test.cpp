// The debug panel in a real (offscreen) window: drawn over the picture before the screenshot, and timing the
// frames only while it is open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend_sdl/run_windowed.h"
#include "engine/core/profiling.h"
#include "engine/core/world.h"
#include "engine/debug/debug_registry.h"
#include "tests/engine/backend_sdl/offscreen_env.h"
#include "tests/support/demo_scene.h"
#include "tests/support/device_required.h"
#include "tests/support/png_picture.h"

namespace zk::sdl {
namespace {

// What one windowed run leaves behind, copied out so that two runs can be compared after both are
// over.
struct Shot {
  int rc = 0;
  zk::testing::PngPicture picture;
  uint64_t renderingCalls = 0;
  // Starts as true, the value the test rejects, so a result that was not filled in could not pass.
  bool profilingAfter = true;
};

// Runs a fresh world built the same way each time, so that the panel is the only setting in which
// two shots differ.
Shot shoot(bool panel, const std::filesystem::path& file) {
  World world(WorldOptions{{}, 7});
  buildDemoScene(world, false);
  debug::DebugSection section = debug::DebugRegistry::of(world).section("Demo");
  section.button("press", [] {}).text("state", [] { return std::string("fine"); });
  WindowOptions o;
  o.width = 360;
  o.height = 640;
  o.frames = 6;
  o.audio = false;
  o.debugPanel = panel;
  o.screenshot = file;
  // The profiling counters are global: without the reset, the second shot would also count the
  // calls of the first.
  profiling::reset();
  Shot s;
  s.rc = runWindowed(world, o);
  s.renderingCalls = profiling::rendering.calls;
  s.profilingAfter = profiling::enabled;
  // The picture is read only after a good run; otherwise it stays empty and the caller goes by rc.
  if (s.rc == kRunOk) s.picture.load(file);
  return s;
}

TEST(DebugPanelWindow, TheOpenPanelIsInTheScreenshotAndTimesTheFramesWhileOpen) {
  sdl::testing::useOffscreenDrivers();
  const auto dir = std::filesystem::temp_directory_path() / ("zk-debug-panel-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The closed shot goes first and tells whether a window can be made at all, before the second
  // run is tried.
  const Shot closed = shoot(false, dir / "closed.png");
  if (closed.rc == kRunNoWindow) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  const Shot open = shoot(true, dir / "open.png");
  // Both pictures are in memory by now, and removing the files before the assertions means that a
  // failed one leaves nothing behind.
  std::filesystem::remove_all(dir);
  ASSERT_EQ(closed.rc, kRunOk);
  ASSERT_EQ(open.rc, kRunOk);
  ASSERT_EQ(open.picture.w, closed.picture.w);
  ASSERT_EQ(open.picture.h, closed.picture.h);

  // Share of the pixels of a region that differ between the two pictures.
  auto changed = [&](double x0, double y0, double x1, double y1) {
    long differ = 0, all = 0;
    const auto& a = open.picture;
    const auto& b = closed.picture;
    for (int y = int(y0 * a.h); y < int(y1 * a.h); y++)
      for (int x = int(x0 * a.w); x < int(x1 * a.w); x++, all++) {
        const unsigned char *p = a.at(x, y), *q = b.at(x, y);
        // The comparison adds 0 or 1. A pixel counts when its three channel differences sum to
        // more than 24: 8 on each channel is still equal, 9 on each (27) is not.
        differ += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
      }
    return double(differ) / double(all);
  };
  EXPECT_GT(changed(0.05, 0.05, 0.5, 0.3), 0.5) << "the panel's window covers the top left of the picture";
  EXPECT_LT(changed(0.0, 0.9, 1.0, 1.0), 0.01) << "the bottom of the picture is the game's alone";

  EXPECT_EQ(closed.renderingCalls, 0u) << "a closed panel leaves the timers off";
  // Six is the number of frames that shoot() asks for, so this needs at least one timed call per
  // frame.
  EXPECT_GE(open.renderingCalls, 6u) << "the open panel times every frame's drawing";
  EXPECT_FALSE(open.profilingAfter) << "closing the panel switches the timers back off";
}

}  // namespace
}  // namespace zk::sdl
