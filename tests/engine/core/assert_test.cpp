#include "engine/core/assert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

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
  static std::vector<std::string> heard;
  heard.clear();
  AssertHandler before = setAssertHandler([](const AssertFailure& f) { heard.push_back(f.message); });
  World world;
  Component* c = world.createObject("host")->addComponent<Component>();
  world.destroy(c);  // not alive from here on; destroyed at the end of the next frame
  bool ran = false;
  auto body = [](bool& r) -> Routine {
    r = true;
    co_return;
  };
  RoutineHandle h = c->startRoutine(body(ran));
  setAssertHandler(before);
  EXPECT_FALSE(h);
  EXPECT_FALSE(ran);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NE(heard[0].find("startRoutine on a destroyed component"), std::string::npos);
}

}  // namespace
}  // namespace zk
