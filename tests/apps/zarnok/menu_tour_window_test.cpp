// The built game, drawing offscreen, plays the menu tour script: every header panel opened and closed, then an
// upgrade bought. Its pictures are judged by regions of the portrait screen: the header is drawn in each, the
// bottom panel stands under the menu, and the soft-currency counter shows another amount once the upgrade is paid.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/command_run.h"
#include "tests/support/device_required.h"
#include "tests/support/png_picture.h"

namespace {

namespace fs = std::filesystem;

using Picture = zk::testing::PngPicture;

Picture load(const fs::path& png) {
  Picture p;
  p.load(png);
  return p;
}

// A region in shares of the picture's width and height, from its top left corner.
struct Region {
  float x0, y0, x1, y1;
};

template <class Pred>
double share(const Picture& p, Region r, Pred pred) {
  long hit = 0, all = 0;
  for (int y = int(r.y0 * float(p.h)); y < int(r.y1 * float(p.h)); y++)
    for (int x = int(r.x0 * float(p.w)); x < int(r.x1 * float(p.w)); x++, all++) hit += pred(p.at(x, y));
  return all ? double(hit) / double(all) : 0;
}

// The palette's dark blue of the panels.
bool panel(const unsigned char* c) { return c[2] > c[0] + 20 && c[2] > c[1] && c[0] < 90; }
// Text and icons on a panel.
bool bright(const unsigned char* c) { return c[0] + c[1] + c[2] > 600; }

const Region kHeader{0.03f, 0.02f, 0.97f, 0.13f};
const Region kBottomPanel{0.03f, 0.86f, 0.97f, 0.99f};
const Region kSoftCounter{0.13f, 0.02f, 0.28f, 0.06f};

TEST(MenuTourWindow, PanelsOpenAndCloseAndAPurchaseShowsOnTheCounter) {
  const fs::path dir = fs::temp_directory_path() / ("zk-menu-tour-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto r = zk::testing::runCommand("cd " + dir.string() +
                                             " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " ZARNOK_EXE
                                             " --seed 7 --skip-tutorial --data-dir data --script " MENU_TOUR,
                                         dir);
  const int status = WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1;
  if (status == 1) ZK_DEVICE_MISSING() << "no window or OpenGL context: " << r.err;  // the only exit 1
  ASSERT_EQ(status, 0) << "a tap of the tour did not reach its object: " << r.err;
  const Picture menu = load(dir / "menu.png"), settings = load(dir / "settings.png"), bought = load(dir / "bought.png");
  ASSERT_TRUE(!menu.rgb.empty() && !settings.rgb.empty() && !bought.rgb.empty()) << "a picture is missing";
  for (const Picture* p : {&menu, &settings, &bought}) {
    EXPECT_GT(share(*p, kHeader, panel), 0.4) << "the header's panel";
    EXPECT_GT(share(*p, kHeader, bright), 0.01) << "the header's counters and bar";
  }
  for (const Picture* p : {&menu, &bought}) EXPECT_GT(share(*p, kBottomPanel, panel), 0.4) << "the bottom panel";
  EXPECT_GT(share(settings, {0.1f, 0.4f, 0.9f, 0.7f}, panel), 0.9) << "the settings panel, open";
  long changed = 0, all = 0;
  for (int y = int(kSoftCounter.y0 * float(menu.h)); y < int(kSoftCounter.y1 * float(menu.h)); y++)
    for (int x = int(kSoftCounter.x0 * float(menu.w)); x < int(kSoftCounter.x1 * float(menu.w)); x++, all++) {
      const unsigned char *a = menu.at(x, y), *b = bought.at(x, y);
      changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 90;
    }
  EXPECT_GT(double(changed) / double(all), 0.05) << "the soft counter after the purchase";
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
