#include "engine/debug/frame_times.h"

#include <gtest/gtest.h>

namespace zk::debug {
namespace {

TEST(FrameTimes, LogicIsWhatPhysicsAndRenderingLeaveOfTheFrame) {
  FrameTimes t;
  EXPECT_EQ(t.average().frames, 0);
  EXPECT_EQ(t.average().frameMs, 0);
  t.add(0.010, 0.002, 0.003);
  t.add(0.020, 0.004, 0.005);
  const FrameTimes::Average a = t.average();
  EXPECT_EQ(a.frames, 2);
  EXPECT_NEAR(a.frameMs, 15, 1e-9);
  EXPECT_NEAR(a.physicsMs, 3, 1e-9);
  EXPECT_NEAR(a.renderingMs, 4, 1e-9);
  EXPECT_NEAR(a.logicMs, 8, 1e-9);

  // Parts timed apart from the whole may add up to a little more than it: logic is then none, not negative.
  FrameTimes over;
  over.add(0.010, 0.006, 0.005);
  EXPECT_EQ(over.average().logicMs, 0);
}

TEST(FrameTimes, OnlyTheLastFramesCount) {
  FrameTimes t;
  for (int i = 0; i < FrameTimes::kWindow; i++) t.add(1.0, 0, 0);  // a slow start, long gone
  for (int i = 0; i < FrameTimes::kWindow; i++) t.add(0.002, 0.001, 0);
  const FrameTimes::Average a = t.average();
  EXPECT_EQ(a.frames, FrameTimes::kWindow);
  EXPECT_NEAR(a.frameMs, 2, 1e-9);
  EXPECT_NEAR(a.logicMs, 1, 1e-9);
  t.add(0.032, 0, 0);  // one new frame replaces the oldest
  EXPECT_NEAR(t.average().frameMs, (0.002 * (FrameTimes::kWindow - 1) + 0.032) * 1000 / FrameTimes::kWindow, 1e-9);
  t.clear();
  EXPECT_EQ(t.average().frames, 0);
}

}  // namespace
}  // namespace zk::debug
