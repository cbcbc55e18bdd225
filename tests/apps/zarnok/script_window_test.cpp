// The built game, drawing offscreen, plays a script with pictures: each is the frame it names, written where
// it was told, and a tap between them starts the ride the second one shows.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/command_run.h"
#include "tests/support/device_required.h"
#include "tests/support/png_picture.h"

namespace {

namespace fs = std::filesystem;

// Share of the lower half's pixels that are the brown of the start deck. The tube and the dial's ring are warm
// too, so a ride down the slide still scores up to about a tenth.
double deckShare(const fs::path& png, int& w, int& h) {
  zk::testing::PngPicture p;
  if (!p.load(png)) return -1;
  w = p.w;
  h = p.h;
  return p.share(0, 0.5, 1, 1, [](int r, int g, int b) { return r > b + 40 && g > b; });
}

TEST(ScriptWindow, ScreenshotsAreTheFramesTheScriptNames) {
  const fs::path dir = fs::temp_directory_path() / ("zk-script-window-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "shots");
  std::ofstream(dir / "s.jsonl") << "{\"frame\": 40, \"screenshot\": \"shots/menu.png\"}\n"
                                    "{\"frame\": 41, \"tap\": \"MainMenu/Screens/BrandingScreen/TapZone\"}\n"
                                    "{\"frame\": 120, \"screenshot\": \"shots/ride.png\"}\n";
  const auto r = zk::testing::runCommand("cd " + dir.string() +
                                             " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " ZARNOK_EXE
                                             " --seed 7 --skip-tutorial --data-dir data --script s.jsonl",
                                         dir);
  const int status = WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1;
  if (status == 1) ZK_DEVICE_MISSING() << "no window or OpenGL context: " << r.err;  // the only exit 1
  ASSERT_EQ(status, 0) << r.err;
  int w = 0, h = 0;
  EXPECT_GT(deckShare(dir / "shots/menu.png", w, h), 0.5) << "the menu, on the start deck";
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  EXPECT_LT(deckShare(dir / "shots/ride.png", w, h), 0.2) << "the ride, down the slide";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "shots"), fs::directory_iterator()), 2);
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
