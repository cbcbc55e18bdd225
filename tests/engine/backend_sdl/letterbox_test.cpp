#include <gtest/gtest.h>

#include "engine/backend_sdl/frame_pacer.h"
#include "engine/backend_sdl/letterbox.h"

namespace zk::sdl {
namespace {

TEST(Letterbox, KeepsTheAspectCentredInAnyWindow) {
  struct Case {
    int w, h;
    float aspect;
    Viewport expected;
  };
  const Case cases[] = {
      {540, 960, 9.0f / 16, {0, 0, 540, 960}},       // exact fit
      {1080, 960, 9.0f / 16, {270, 0, 540, 960}},    // wide window: bars left and right
      {540, 1200, 9.0f / 16, {0, 120, 540, 960}},    // tall window: bars above and below
      {1920, 1080, 9.0f / 16, {656, 0, 608, 1080}},  // landscape full screen
      {800, 600, 0, {0, 0, 800, 600}},               // no aspect: fill
      {0, 0, 9.0f / 16, {0, 0, 1, 1}},               // minimised: never empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(letterbox(c.w, c.h, c.aspect), c.expected);
  }
}

TEST(Letterbox, PointerPositionsLandInThePicture) {
  // A 1080 x 960 window on a display of two pixels per point: drawable 2160 x 1920, picture 1080 x 1920.
  Viewport vp = letterbox(2160, 1920, 9.0f / 16);
  ASSERT_EQ(vp, (Viewport{540, 0, 1080, 1920}));
  struct Case {
    Vector2 window, picture;
  };
  const Case cases[] = {
      {{540, 480}, {540, 960}},  // window centre is picture centre
      {{270, 960}, {0, 0}},      // bottom left corner of the picture
      {{810, 0}, {1080, 1920}},  // top right
      {{0, 0}, {-540, 1920}},    // on the left bar: outside the picture
  };
  for (const Case& c : cases) EXPECT_TRUE(windowToPicture(c.window, 1080, 960, 2160, 1920, vp) == c.picture);
}

// Time in the tests is simulated: the pacer is told when each frame ended.
TEST(FramePacer, SleepsOnlyWhenVsyncDoesNotHoldTheLoop) {
  const double period = 1.0 / 60;
  struct Case {
    const char* name;
    bool vsync;
    double frameTime;  // how long frames take without sleeping
    bool limiting;
  };
  const Case cases[] = {
      {"vsync that waits", true, period, false},
      {"vsync accepted but returning at once", true, 0.001, true},
      {"no vsync", false, 0.001, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FramePacer pacer(60, c.vsync);
    double now = 0, slept = 0;
    int frames = FramePacer::kProbeFrames + 60;
    for (int i = 0; i < frames; i++) {
      now += c.frameTime;
      double s = pacer.sleepFor(now);
      now += s;
      if (i > FramePacer::kProbeFrames) slept += s;
    }
    EXPECT_EQ(pacer.limiting(), c.limiting);
    if (c.limiting) {
      // Steady state: one frame per period.
      double perFrame = (c.frameTime * 59 + slept) / 59;
      EXPECT_NEAR(perFrame, period, 0.002);
    } else {
      EXPECT_EQ(slept, 0);
    }
  }
  FramePacer unlimited(0, false);
  EXPECT_EQ(unlimited.sleepFor(1.0), 0);
  EXPECT_FALSE(unlimited.limiting());
}

}  // namespace
}  // namespace zk::sdl
