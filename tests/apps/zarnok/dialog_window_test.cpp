// The rate-us dialog over the main menu, drawn offscreen in portrait and landscape windows, judged at its
// buttons and panel. ZK_TEST_IMAGE_DIR keeps the pictures for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend_sdl/run_windowed.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_path.h"
#include "engine/ui/ui_press.h"
#include "game/content/game_app.h"
#include "platform/dialogs/native_dialogs.h"
#include "tests/support/device_required.h"
#include "tests/support/png_picture.h"

namespace {

struct Px {
  int r, g, b;
};

struct Shot : zk::testing::PngPicture {
  // Window pixels, origin at the bottom left (as the UI reports them).
  Px at(float x, float y) const {
    const unsigned char* p = PngPicture::at(int(x), h - 1 - int(y));
    return {p[0], p[1], p[2]};
  }
  int bright(float x0, float y0, float x1, float y1) const {
    int n = 0;
    for (float y = y0; y < y1; y++)
      for (float x = x0; x < x1; x++) {
        Px p = at(x, y);
        n += p.r + p.g + p.b > 640;
      }
    return n;
  }
};

TEST(DialogWindow, TheRateDialogIsCentredReadableAndItsButtonsStandApart) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  zk::log::LogCapture quiet;
  const char* keep = std::getenv("ZK_TEST_IMAGE_DIR");
  const auto dir = keep && *keep ? std::filesystem::path(keep)
                                 : std::filesystem::temp_directory_path() / ("zk-dialog-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (auto [width, height] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
    const std::string name = "rate-dialog-" + std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(name);
    zarnok::AppOptions o;
    o.seed = 7;
    o.dataDir = dir / ("data-" + name);
    zarnok::GameApp app(o);
    zk::sdl::WindowOptions w;
    w.frames = 240;  // the splash, then the menu
    w.audio = false;
    w.width = width;
    w.height = height;
    w.aspect = 0;
    w.screenshot = dir / (name + ".png");
    w.beforeFrame = [](zk::World&, uint64_t frame) {
      if (frame == 200) zk::platform::NativeDialogs::rateMyApp()->askForReviewNow();
      return true;
    };
    const int rc = zk::sdl::runWindowed(app.world(), w);
    if (rc == zk::sdl::kRunNoWindow) ZK_DEVICE_MISSING() << "no OpenGL context here";
    ASSERT_EQ(rc, 0);
    Shot s;
    ASSERT_TRUE(s.load(w.screenshot));
    ASSERT_EQ(s.w, width);

    auto& ui = app.world().system<zk::ui::CanvasSystem>();
    auto centreOf = [&](const char* path) {
      zk::ui::UiPress p = zk::ui::pressOf(ui, zk::ui::findUiObject(ui, path).object);
      EXPECT_TRUE(p) << path << ": " << p.refusal;
      return p ? *p.screen : zk::Vector2{};
    };
    const zk::Vector2 rate = centreOf("RateUsDialog/Panel/RateButton"),
                      later = centreOf("RateUsDialog/Panel/LaterButton"),
                      never = centreOf("RateUsDialog/Panel/NeverButton");
    // Centred: the buttons stand on the window's vertical middle line, in order from the top, inside it.
    for (zk::Vector2 c : {rate, later, never}) EXPECT_NEAR(c.x, width / 2.0f, 2);
    EXPECT_GT(rate.y, later.y);
    EXPECT_GT(later.y, never.y);
    EXPECT_GT(never.y, 0.1f * float(height));
    // Each button's face (left of its text) in its own colour: green, blue, grey.
    const float face = 0.22f * float(std::min(width, height));
    const Px g = s.at(rate.x - face, rate.y), b = s.at(later.x - face, later.y), n = s.at(never.x - face, never.y);
    EXPECT_GT(g.g, g.r + 60);
    EXPECT_GT(g.g, g.b + 40);
    EXPECT_GT(b.b, b.r + 60);
    EXPECT_LT(std::abs(n.r - n.b), 40);
    EXPECT_LT(n.b, b.b - 40);
    // White text on each button and in the title above them.
    const float half = 0.12f * float(std::min(width, height)), line = 0.02f * float(std::min(width, height));
    for (zk::Vector2 c : {rate, later, never})
      EXPECT_GT(s.bright(c.x - half, c.y - line, c.x + half, c.y + line), 40) << c.y;
    const float titleY = rate.y + 0.32f * float(std::min(width, height));
    EXPECT_GT(s.bright(width / 2.0f - half, titleY - line * 2, width / 2.0f + half, titleY + line * 2), 80);
    // The menu behind is dimmed: the window's corners are dark.
    for (Px c :
         {s.at(4, 4), s.at(float(width) - 5, 4), s.at(4, float(height) - 5), s.at(float(width) - 5, float(height) - 5)})
      EXPECT_LT(c.r + c.g + c.b, 300);
    app.shutdown();
  }
  std::error_code ec;
  if (!(keep && *keep)) std::filesystem::remove_all(dir, ec);
}

}  // namespace
