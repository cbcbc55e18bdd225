/*
 * Drives the connection manager with a fake network and checks that its gate fails before the
 * first report and follows the network afterwards. Events of the manager and of the pop-up are
 * written into one list, so their order across the two classes can be compared at the end.
 */
#include <gtest/gtest.h>

#include "game/settings/internet_connection_manager.h"
#include "game/settings/no_internet_connection_pop_up.h"
#include "platform/reachability/fake_reachability.h"
#include "tests/support/world_fixture.h"

namespace RuntimeSettings {
namespace {

class InternetConnectionTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    zk::platform::Reachability::setCurrent(reachability);
    auto* listener = make("listener")->addComponent<zk::Component>();
    UI::NoInternetConnectionPopUp::Show.Subscribe([this] { seen.push_back("Show"); }).addTo(listener);
    UI::NoInternetConnectionPopUp::Hide.Subscribe([this] { seen.push_back("Hide"); }).addTo(listener);
    InternetConnectionManager::BecomeOnline.Subscribe([this] { seen.push_back("BecomeOnline"); }).addTo(listener);
    InternetConnectionManager::Offline.Subscribe([this] { seen.push_back("Offline"); }).addTo(listener);
  }
  std::shared_ptr<zk::platform::FakeReachability> reachability = std::make_shared<zk::platform::FakeReachability>(true);
  std::vector<std::string> seen;
};

TEST_F(InternetConnectionTest, TheGateFailsUntilTheFirstReportThenFollowsTheNetwork) {
  make("Services")->addComponent<InternetConnectionManager>();
  EXPECT_FALSE(InternetConnectionManager::HasConnection()) << "offline until the first report";
  step();  // first frame: subscribes; the current state arrives in the frame's delivery pass
  EXPECT_TRUE(InternetConnectionManager::IsOnline);
  EXPECT_TRUE(InternetConnectionManager::HasConnection());
  reachability->set(false);
  step();
  EXPECT_FALSE(InternetConnectionManager::IsOnline);
  EXPECT_FALSE(InternetConnectionManager::HasConnection());
  // This extra frame changes nothing on the network, so a repeated event would show up in the
  // list.
  step();
  // The first Show has no Offline before it: the manager begins offline without announcing it.
  EXPECT_EQ(seen, (std::vector<std::string>{"Show", "BecomeOnline", "Hide", "Offline", "Show"}));
}

}  // namespace
}  // namespace RuntimeSettings
