#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/backend_sdl/run_windowed.h"
#include "engine/core/world.h"
#include "engine/render/render_scene.h"
#include "tests/engine/backend_sdl/offscreen_env.h"
#include "tests/support/demo_scene.h"
#include "tests/support/device_required.h"

namespace zk::sdl {
namespace {

struct Rgb {
  float r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::filesystem::path& path) { data_ = stbi_load(path.string().c_str(), &w_, &h_, &n_, 3); }
  ~Picture() { stbi_image_free(data_); }
  bool loaded() const { return data_ != nullptr; }
  int width() const { return w_; }
  int height() const { return h_; }
  // Row 0 is the top of the picture.
  Rgb at(int x, int y) const {
    const unsigned char* p = data_ + (size_t(y) * size_t(w_) + size_t(x)) * 3;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
  Rgb mean(int x0, int y0, int x1, int y1) const {
    Rgb m{0, 0, 0};
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) {
        Rgb c = at(x, y);
        m = {m.r + c.r, m.g + c.g, m.b + c.b};
      }
    float n = float((x1 - x0) * (y1 - y0));
    return {m.r / n, m.g / n, m.b / n};
  }
  template <class F>
  int count(int x0, int y0, int x1, int y1, F&& pred) const {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) n += pred(at(x, y)) ? 1 : 0;
    return n;
  }
  size_t distinctColours() const {
    std::set<uint32_t> s;
    for (int i = 0; i < w_ * h_; i++)
      s.insert(uint32_t(data_[i * 3]) << 16 | uint32_t(data_[i * 3 + 1]) << 8 | data_[i * 3 + 2]);
    return s.size();
  }

 private:
  unsigned char* data_ = nullptr;
  int w_ = 0, h_ = 0, n_ = 0;
};

class AppEvents : public Component {
 public:
  std::vector<std::string> seen;
  void onApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

class WindowTest : public ::testing::Test {
 protected:
  // ZK_TEST_IMAGE_DIR keeps the pictures for a person to look at; otherwise they go to a temporary folder.
  void SetUp() override {
    testing::useOffscreenDrivers();
    const char* keep = std::getenv("ZK_TEST_IMAGE_DIR");
    keep_ = keep && *keep;
    dir_ = keep_ ? std::filesystem::path(keep)
                 : std::filesystem::temp_directory_path() / ("zk-window-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    if (!keep_) std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
  bool keep_ = false;
};

TEST_F(WindowTest, DemoSceneRendersARealPicture) {
  World world(WorldOptions{{}, 7});
  buildDemoScene(world);
  WindowOptions o;
  o.frames = 40;
  o.screenshot = dir_ / "demo.png";
  int rc = runWindowed(world, o);
  if (rc == kRunNoWindow) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  ASSERT_EQ(rc, kRunOk);
  EXPECT_NE(world.system<RenderScene>().deviceName(), "Null Device");

  Picture pic(o.screenshot);
  ASSERT_TRUE(pic.loaded());
  ASSERT_EQ(pic.width(), 540);
  ASSERT_EQ(pic.height(), 960);
  const int w = pic.width(), h = pic.height();
  EXPECT_GT(pic.distinctColours(), 3000u);

  // Sky at the top: blue over red.
  Rgb sky = pic.mean(0, 0, w, 40);
  EXPECT_GT(sky.b, 0.55f);
  EXPECT_GT(sky.b, sky.r + 0.15f);
  // Water at the bottom: green-blue, darker than the sky.
  Rgb water = pic.mean(0, h - 40, w, h);
  EXPECT_GT(water.g, water.r + 0.1f);
  EXPECT_GT(water.b, water.r + 0.1f);
  EXPECT_LT(water.r + water.g + water.b, sky.r + sky.g + sky.b);
  // Spray and clouds are near white.
  EXPECT_GT(pic.count(0, 0, w, h, [](Rgb c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }), 400);
  // The slide's orange outer wall.
  EXPECT_GT(pic.count(0, 0, w, h, [](Rgb c) { return c.r > 0.6f && c.g > 0.25f && c.g < 0.65f && c.b < 0.3f; }), 300);
  // The UI dial near the bottom centre: its green arc and its white gear number.
  const int x0 = w / 2 - 80, x1 = w / 2 + 80, y0 = h - 210, y1 = h - 50;
  EXPECT_GT(pic.count(x0, y0, x1, y1, [](Rgb c) { return c.g > 0.7f && c.r < 0.5f && c.b < 0.6f; }), 300);
  EXPECT_GT(
      pic.count(w / 2 - 30, y0 + 40, w / 2 + 30, y1 - 40, [](Rgb c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }),
      150);
}

TEST_F(WindowTest, ClosingDeliversPauseThenQuitsAndHandsTheWorldBack) {
  World world(WorldOptions{{}, 7});
  auto* events = world.createObject("App")->addComponent<AppEvents>();
  WindowOptions o;
  o.width = 180;
  o.height = 320;
  o.frames = 1000;
  o.beforeFrame = [](World&, uint64_t frame) {
    if (frame == 10) {
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    }
    return true;
  };
  int rc = runWindowed(world, o);
  if (rc == kRunNoWindow) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  ASSERT_EQ(rc, kRunOk);
  EXPECT_EQ(events->seen, std::vector<std::string>{"pause"});
  // The frame that pushed the event still ran; the next one saw the close. Each was a fixed 1/60 s.
  EXPECT_EQ(world.time().frameCount, 11u);
  EXPECT_NEAR(world.time().unscaledTime, 11.0 / 60.0, 1e-6);
  EXPECT_FLOAT_EQ(world.screenWidth(), 180);
  EXPECT_EQ(AudioSystem::of(world).output().name(), "null");
  world.runFrame(1.0f / 60);  // no window left to draw into: must not touch it
}

}  // namespace
}  // namespace zk::sdl
