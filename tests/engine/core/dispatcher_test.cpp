/*
 * Checks when work given to the world's dispatcher runs: a task posted from inside a task waits
 * for the next frame, and routines repeat until they return false.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/world_fixture.h"

namespace zk {
namespace {

class DispatcherTest : public testing::WorldFixture {};

TEST_F(DispatcherTest, QueuedTasksPostedDuringAPassWaitForTheNextFrame) {
  std::vector<int> got;
  world().dispatcher().post([&] {
    got.push_back(1);
    world().dispatcher().post([&] { got.push_back(2); });
  });
  step();
  EXPECT_EQ(got, (std::vector<int>{1}));
  step();
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

TEST_F(DispatcherTest, MicroRoutinesStartAtTheNextPassAndEnd) {
  int frames = 0, steps = 0;
  // Returns false on its third call and is dropped, so frames stays at 3 over five frames, while
  // the step routine runs once per 0.02 s frame.
  world().dispatcher().addFrameRoutine([&] { return ++frames < 3; });
  world().dispatcher().addStepRoutine([&] {
    steps++;
    return true;
  });
  step(5, 0.02f);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(steps, 5);
}

}  // namespace
}  // namespace zk
