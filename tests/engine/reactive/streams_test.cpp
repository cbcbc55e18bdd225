/*
 * Checks reactive streams by pushing values through setValue or onNext and comparing what each
 * subscriber appended to a vector. Work that waits for a frame runs only when a test calls step(),
 * so the test decides when queued values arrive and when an owner's destruction takes effect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/reactive/every_frame_watch.h"
#include "engine/reactive/main_thread.h"
#include "engine/reactive/reactive_property.h"
#include "tests/support/world_fixture.h"

namespace zk {
namespace {

class ReactiveTest : public testing::WorldFixture {};
struct DispatchHost : Component {};

TEST_F(ReactiveTest, PropertyDeliversCurrentValueThenChangesOnly) {
  rx::ReactiveProperty<int> p(1);
  std::vector<int> got;
  auto sub = p.subscribe([&](const int& v) { got.push_back(v); });
  // The property already holds 1, so this adds nothing; the 1 in the result comes from
  // subscribing.
  p.setValue(1);
  p.setValue(2);
  p.setValue(2);
  sub.dispose();
  p.setValue(3);
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

TEST_F(ReactiveTest, TakeFirstAndLifetimeTies) {
  rx::Subject<int> s;
  std::vector<int> first, tied;
  GameObject* go = make("owner");
  auto* host = go->addComponent<DispatchHost>();
  auto once = rx::takeFirst<int>(s, [&](const int& v) { first.push_back(v); });
  s.subscribe([&](const int& v) { tied.push_back(v); }).addTo(host);
  s.onNext(1);
  s.onNext(2);
  world().destroy(go);
  // The step lets the owner's destruction take effect before 3 is sent, so 3 must reach neither
  // subscriber.
  step();
  s.onNext(3);
  EXPECT_EQ(first, (std::vector<int>{1}));
  EXPECT_EQ(tied, (std::vector<int>{1, 2}));
  EXPECT_EQ(s.observerCount(), 0u);
}

TEST_F(ReactiveTest, MainThreadDeliveryIsQueued) {
  rx::Subject<int> s;
  std::vector<int> got;
  auto sub = rx::subscribeOnMainThread<int>(s, [&](const int& v) { got.push_back(v); });
  s.onNext(5);
  EXPECT_TRUE(got.empty());
  step();
  EXPECT_EQ(got, (std::vector<int>{5}));
  s.onNext(6);
  sub.dispose();  // disposed before the pass: never delivered
  step();
  EXPECT_EQ(got, (std::vector<int>{5}));
}

TEST_F(ReactiveTest, EveryFrameWatchEmitsOnChangeAndEndsWithOwner) {
  GameObject* go = make("w");
  int value = 1;
  std::vector<int> got;
  auto* host = go->addComponent<DispatchHost>();
  rx::everyFrameValueChanged<int>(
      host, [&] { return value; }, [&](const int& v) { got.push_back(v); })
      .addTo(host);
  // The first value is delivered during the subscribing call, before any step.
  EXPECT_EQ(got, (std::vector<int>{1}));
  step();
  value = 2;
  step();
  // The value is still 2 here, so this frame must not emit it again.
  step();
  world().destroy(go);
  step();
  value = 3;
  step();
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace zk
