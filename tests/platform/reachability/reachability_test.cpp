/*
 * Checks how reachability reaches its listeners: reports are queued and arrive with the next
 * frame, a subscription is tied to a component and ends with it, and the installed service goes
 * away with the world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/reachability/desktop_reachability.h"
#include "tests/support/world_fixture.h"

namespace zk::platform {
namespace {

class ReachabilityTest : public zk::testing::WorldFixture {};

TEST_F(ReachabilityTest, NewSubscribersGetTheCurrentStateQueuedThenEveryChange) {
  DesktopReachability reachability;  // online by default
  std::vector<bool> first, second;
  auto* owner = make("owner")->addComponent<Component>();
  reachability.subscribe([&](bool s) { first.push_back(s); }).addTo(owner);
  EXPECT_TRUE(first.empty()) << "the current state is queued, not delivered inside subscribe";
  step();
  EXPECT_EQ(first, std::vector<bool>{true});

  reachability.setOnline(false);
  reachability.setOnline(false);  // no change, no report
  // The change waits for a frame too, and the repeated setOnline(false) adds nothing.
  EXPECT_EQ(first.size(), 1u);
  reachability.subscribe([&](bool s) { second.push_back(s); }).addTo(owner);
  step();
  EXPECT_EQ(first, (std::vector<bool>{true, false}));
  // Subscribed after the change, so it gets the current state alone and not the earlier true.
  EXPECT_EQ(second, std::vector<bool>{false});
  EXPECT_FALSE(reachability.isReachable());
}

TEST_F(ReachabilityTest, SubscriptionEndsWithItsComponent) {
  DesktopReachability reachability(false);
  int reports = 0;
  auto* go = make("owner");
  reachability.subscribe([&](bool) { reports++; }).addTo(go->addComponent<Component>());
  // Destroyed while the first report is still queued: neither that one nor the later change may
  // arrive.
  world().destroyImmediate(go);
  step();
  reachability.setOnline(true);
  step();
  EXPECT_EQ(reports, 0);
}

TEST_F(ReachabilityTest, TheInstalledServiceIsUninstalledWithTheWorld) {
  Reachability::setCurrent(std::make_shared<DesktopReachability>());
  EXPECT_NE(Reachability::current(), nullptr);
  world_.reset();
  EXPECT_EQ(Reachability::current(), nullptr);
  // Puts a world back, so the fixture is not left with an empty pointer.
  world_ = std::make_unique<World>(WorldOptions{dataDir(), 1});
}

}  // namespace
}  // namespace zk::platform
