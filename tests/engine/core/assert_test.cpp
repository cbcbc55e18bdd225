/*
 * Checks that misuse of destroyed objects is reported by an assert: dereferencing an emptied Ref
 * ends the process, and starting a routine on a destroyed component is recorded and refused. Both
 * tests skip when asserts are compiled out.
 */
#include "engine/core/assert.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/assert_recorder.h"

namespace zk {
namespace {

TEST(AssertDeathTest, AnEmptyRefDereferencedNamesTheMistake) {
  if (!kAssertsEnabled) GTEST_SKIP() << "asserts are compiled out in this build";
  World world;
  Ref<GameObject> gone(world.createObject("gone"));
  world.destroyImmediate(gone.get());
  EXPECT_DEATH((void)gone->name(), "empty or destroyed Ref dereferenced");
}

TEST(AssertTest, ARoutineStartedOnADestroyedComponentIsReportedAndNeverRuns) {
  if (!kAssertsEnabled) GTEST_SKIP() << "asserts are compiled out in this build";
  testing::AssertRecorder asserts;
  World world;
  Component* c = world.createObject("host")->addComponent<Component>();
  world.destroy(c);  // not alive from here on; destroyed at the end of the next frame
  bool ran = false;
  // The flag is a parameter, not a capture: a coroutine copies its parameters into its frame,
  // while captures stay in the lambda object and can die before the body runs.
  auto body = [](bool& r) -> Routine {
    r = true;
    co_return;
  };
  RoutineHandle h = c->startRoutine(body(ran));
  EXPECT_FALSE(h);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(asserts.heardOnce("startRoutine on a destroyed component"));
}

}  // namespace
}  // namespace zk
