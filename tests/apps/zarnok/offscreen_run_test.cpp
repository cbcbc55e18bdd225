// An autoplayed run drawn offscreen, looked at on the slide, in flight and on the pool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/backend_sdl/run_windowed.h"
#include "engine/core/log.h"
#include "game/content/game_app.h"
#include "tests/support/device_required.h"
#include "tests/support/png_picture.h"

namespace {

using Picture = zk::testing::PngPicture;

bool sky(int r, int g, int b) { return b > 150 && b > r + 20; }
bool water(int r, int g, int b) { return b > 90 && b > r + 30 && g > r; }
// The header's deep blue band, which stays over the ride.
bool headerBand(int r, int g, int b) { return r < 70 && g < 90 && b < 130 && b > r + 30; }
bool dialRim(int r, int g, int b) { return r > 200 && g > 140 && b < 90; }

TEST(OffscreenRun, SlideFlightAndPoolAreRealPicturesWithTheDialWhileShifting) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  zk::log::LogCapture quiet;
  auto dir = std::filesystem::temp_directory_path() / ("zk-offscreen-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  zarnok::AppOptions o;
  o.autoplay = true;
  o.seed = 7;
  o.dataDir = dir / "data";
  zarnok::GameApp app(o);
  // Frames after the start: shifting on the slide, flying, and on the pool.
  const std::pair<const char*, uint64_t> moments[] = {{"slide", 660}, {"flight", 640}, {"pool", 380}};
  std::vector<Picture> shots;
  for (auto [name, frames] : moments) {
    zk::sdl::WindowOptions w;
    w.frames = frames;
    w.audio = false;
    // A quarter of the default window: the same picture (layout and regions scale with it) for a quarter
    // of the software rasteriser's work.
    w.width = 270;
    w.height = 480;
    w.screenshot = dir / (std::string(name) + ".png");
    int rc = zk::sdl::runWindowed(app.world(), w);
    if (rc == zk::sdl::kRunNoWindow) ZK_DEVICE_MISSING() << "no OpenGL context here";
    ASSERT_EQ(rc, 0) << name;
    Picture p;
    ASSERT_TRUE(p.load(w.screenshot)) << name;
    shots.push_back(std::move(p));
  }
  app.shutdown();
  for (size_t i = 0; i < shots.size(); i++) {
    const Picture& p = shots[i];
    EXPECT_GT(p.distinctColours(), 300u) << moments[i].first;
    EXPECT_GT(p.share(0.05, 0.02, 0.95, 0.12, headerBand), 0.5) << moments[i].first << ": the header at the top";
    EXPECT_GT(p.share(0, 0.15, 1, 0.3, sky), 0.6) << moments[i].first << ": the sky under the header";
  }
  EXPECT_GT(shots[0].share(0.6, 0.45, 1.0, 0.65, water), 0.3) << "water beside the slide";
  EXPECT_GT(shots[0].share(0.25, 0.65, 0.75, 0.95, dialRim), 0.01) << "the gear dial while shifting";
  EXPECT_GT(shots[2].share(0, 0.6, 1, 1, water), 0.3) << "the pool";
  std::error_code ec;
  if (!::testing::Test::HasFailure())
    std::filesystem::remove_all(dir, ec);  // kept to look at when failing
  else
    std::cerr << "pictures kept in " << dir << "\n";
}

}  // namespace
