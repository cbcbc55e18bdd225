/*
 * Checks when coroutine routines run and what ends them. A routine is started on a component, runs
 * at once up to its first wait, and is then resumed by the world at the slot that its wait names.
 * The tests step frames by hand and watch counters or logs that the routines hold by reference, so
 * those locals must outlive the routines.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/world.h"
#include "tests/support/world_fixture.h"

namespace zk {
namespace {

class RoutineTest : public testing::WorldFixture {};

// Has no hooks of its own; it only gives the routines a component to belong to.
struct Host : Component {};

// Counts before it waits, so the counter is already 1 when startRoutine returns and grows by one
// for each frame after that.
Routine countFrames(int& n) {
  while (true) {
    n++;
    co_await WaitFrame{};
  }
}

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitThenOncePerFrame) {
  auto* h = make("h")->addComponent<Host>();
  int n = 0;
  h->startRoutine(countFrames(n));
  EXPECT_EQ(n, 1);
  step(3);
  EXPECT_EQ(n, 4);
}

Routine waitSeconds(float s, bool& done) {
  co_await WaitSeconds{s};
  done = true;
}

TEST_F(RoutineTest, SecondsFollowScaledTime) {
  auto* h = make("h")->addComponent<Host>();
  bool done = false;
  h->startRoutine(waitSeconds(1.0f, done));
  stepSeconds(0.9f);
  EXPECT_FALSE(done);
  // Brings the total to 1.05 s, a little past the wait, so rounding in the summed frame times
  // cannot decide the result.
  stepSeconds(0.15f);
  EXPECT_TRUE(done);

  bool realDone = false;
  // With scaled time stopped, a wait on scaled seconds could not end, so only real time can finish
  // the next routine.
  world().time().timeScale = 0;
  // The flag is a parameter, not a capture: a coroutine keeps its parameters in its own frame,
  // while captures stay in the lambda object.
  auto real = [](bool& d) -> Routine {
    co_await WaitRealSeconds{0.5f};
    d = true;
  };
  h->startRoutine(real(realDone));
  step(40);
  EXPECT_TRUE(realDone);
}

TEST_F(RoutineTest, StopsWithDestroyAndDeactivationNotWithDisable) {
  GameObject* go = make("h");
  auto* h = go->addComponent<Host>();
  int n = 0;
  h->startRoutine(countFrames(n));
  h->setEnabled(false);
  step();
  EXPECT_EQ(n, 2);  // disabling the component does not stop it
  go->setActive(false);
  step();
  EXPECT_EQ(n, 2);
  go->setActive(true);
  step();
  EXPECT_EQ(n, 2);  // not resumed by reactivation
  int m = 0;
  // The component is still disabled here, yet a routine can be started on it because its object is
  // active again. It counts to 1 at once and is destroyed before the first step could make it 2.
  h->startRoutine(countFrames(m));
  world().destroy(go);
  step(3);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(world().routines().runningCount(), 0u);
}

Routine inner(std::vector<int>& log) {
  log.push_back(1);
  co_await WaitFrame{};
  log.push_back(2);
}

Routine outer(std::vector<int>& log) {
  co_await inner(log);
  log.push_back(3);
  // At the first check the log holds three entries, so the routine stays suspended until the test
  // adds a fourth.
  co_await WaitUntil([&log] { return log.size() >= 4; });
  log.push_back(5);
}

TEST_F(RoutineTest, NestedRoutinesAndConditions) {
  auto* h = make("h")->addComponent<Host>();
  std::vector<int> log;
  h->startRoutine(outer(log));
  EXPECT_EQ(log, (std::vector<int>{1}));
  step();
  // One step is enough for both: the inner routine ends with 2 and the outer one goes on to 3 in
  // the same frame.
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  log.push_back(4);
  step();
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5}));
}

Routine throwsAfterAFrame(std::vector<int>& log) {
  log.push_back(1);
  co_await WaitFrame{};
  throw std::runtime_error("inner broke");
}

Routine awaitsAThrower(std::vector<int>& log) {
  co_await throwsAfterAFrame(log);
  log.push_back(2);  // never: the routine stops with its inner one
  co_await WaitFrame{};
  log.push_back(3);
}

TEST_F(RoutineTest, AnInnerRoutineThatThrowsStopsTheOuterOne) {
  auto* h = make("h")->addComponent<Host>();
  std::vector<int> log;
  h->startRoutine(awaitsAThrower(log));
  // The exception is raised in the first frame and does not leave step; its text goes to the log.
  // The two further frames show that the outer routine is not resumed later.
  step(3);
  EXPECT_EQ(log, (std::vector<int>{1}));
  EXPECT_TRUE(logs_.contains("inner broke"));
  EXPECT_EQ(world().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, FixedStepAndEndOfFrameSlots) {
  auto* h = make("h")->addComponent<Host>();
  std::vector<std::string> order;
  struct Late : Component {
    std::vector<std::string>* o;
    void lateUpdate() override { o->push_back("late"); }
  };
  auto* l = make("l")->addComponent<Late>();
  l->o = &order;
  auto r = [](std::vector<std::string>& o) -> Routine {
    co_await WaitFixedStep{};
    o.push_back("fixed");
    co_await WaitEndOfFrame{};
    o.push_back("end");
  };
  h->startRoutine(r(order));
  // Everything happens in one frame: the fixed step resumes the routine, which then waits again
  // and is resumed after lateUpdate.
  step(1, 0.02f);
  EXPECT_EQ(order, (std::vector<std::string>{"fixed", "late", "end"}));
}

TEST_F(RoutineTest, StopRoutineByHandle) {
  auto* h = make("h")->addComponent<Host>();
  int n = 0;
  RoutineHandle handle = h->startRoutine(countFrames(n));
  h->stopRoutine(handle);
  step(2);
  EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace zk
