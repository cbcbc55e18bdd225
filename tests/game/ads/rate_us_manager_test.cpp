#include "game/ads/rate_us_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "platform/dialogs/fake_dialogs.h"
#include "tests/support/shipped_settings.h"
#include "tests/support/world_fixture.h"

namespace {

using Ads::RateUsManager;
using zk::platform::FakeRateMyApp;
using zk::platform::NativeDialogs;

// Each launch is a fresh world over the same data directory, as a new process over the same preferences.
class RateUsManagerTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    start();
  }
  void relaunch() {
    world_.reset();
    world_ = std::make_unique<zk::World>(zk::WorldOptions{dataDir_, 12345});
    start();
  }
  void start() {
    settings.emplace();
    settings->local("showRateUsEachX").LongValue = eachX;
    dialog = std::make_shared<FakeRateMyApp>(version);
    if (withDialog) NativeDialogs::install(dialog, nullptr);
    manager = make("RateUsManager")->addComponent<RateUsManager>();
    auto* listener = make("listener")->addComponent<zk::Component>();
    closes = 0;
    RateUsManager::RateUsWindowClose.Subscribe([this] { closes++; }).addTo(listener);
    step();
  }
  // The game flow's request after a collected reward; returns the closes it brought at once.
  int show() {
    const int before = closes;
    RateUsManager::Show.Fire();
    step(2);
    return closes - before;
  }
  int closedAfter(void (FakeRateMyApp::*press)()) {
    const int before = closes;
    (dialog.get()->*press)();
    step(2);
    return closes - before;
  }
  std::string ratedVersion() { return world().preferences().getString(RateUsManager::LastVersionRatedKey, "none"); }

  int64_t eachX = 3;
  std::string version = "1.2";
  bool withDialog = true;
  std::optional<zk::testing::ShippedSettings> settings;
  std::shared_ptr<FakeRateMyApp> dialog;
  RateUsManager* manager = nullptr;
  int closes = 0;
};

TEST_F(RateUsManagerTest, EveryThirdLaunchOffersTheDialogOnceAndLaterRunsGoStraightBack) {
  std::vector<int> offered;
  for (int launch = 1; launch <= 9; launch++) {
    if (launch > 1) relaunch();
    SCOPED_TRACE(launch);
    EXPECT_EQ(world().preferences().getInt(RateUsManager::LaunchesKey), launch);
    const bool due = launch % 3 == 0;
    EXPECT_EQ(show(), due ? 0 : 1);
    EXPECT_EQ(dialog->asked, due ? 1 : 0);
    if (!due) continue;
    offered.push_back(launch);
    EXPECT_TRUE(RateUsManager::RateUsShown());
    EXPECT_EQ(closedAfter(&FakeRateMyApp::pressLater), 1);
    // The next runs of the same launch.
    EXPECT_EQ(show(), 1);
    EXPECT_EQ(show(), 1);
    EXPECT_EQ(dialog->asked, 1);
  }
  EXPECT_EQ(offered, (std::vector<int>{3, 6, 9}));
}

TEST_F(RateUsManagerTest, EveryPathClosesExactlyOncePerShow) {
  struct Case {
    const char* path;
    bool due;
    bool installed;                  // a rate-my-app service is there
    void (FakeRateMyApp::*press)();  // the player's answer; null when the dialog does not open
    const char* rated;               // the stored version afterwards
  } const cases[] = {
      {"not due", false, true, nullptr, "none"},
      {"no dialog service", true, false, nullptr, "none"},
      {"rate it", true, true, &FakeRateMyApp::pressRate, "1.2"},
      {"remind me later", true, true, &FakeRateMyApp::pressLater, "none"},
      {"don't show", true, true, &FakeRateMyApp::pressNever, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    eachX = c.due ? 1 : 2;
    withDialog = c.installed;
    world().preferences().deleteAll();
    world().preferences().save();
    relaunch();
    EXPECT_EQ(dialog->hasHandlers(), c.installed) << "the buttons are handled from the first frame";
    EXPECT_EQ(show(), c.press ? 0 : 1);
    if (c.press) {
      EXPECT_TRUE(dialog->isOpen());
      EXPECT_EQ(closedAfter(c.press), 1);
      EXPECT_EQ(closedAfter(c.press), 0) << "an answer no Show waits for closes nothing";
    }
    EXPECT_EQ(show(), 1) << "already shown, or still not due";
    EXPECT_EQ(ratedVersion(), c.rated);
  }
  EXPECT_EQ(logs_.count("no rate-my-app dialog is installed"), 1u);
  // The game scene built again in the same process: its launch counts as due, but the dialog opened already.
  RateUsManager* first = manager;
  manager = make("RateUsManager")->addComponent<RateUsManager>();
  step();
  world().destroyImmediate(first->gameObject());
  EXPECT_TRUE(dialog->hasHandlers()) << "the old manager leaves the new one's handlers";
  EXPECT_TRUE(manager->ShouldShow());
  EXPECT_EQ(show(), 1);
  EXPECT_EQ(dialog->asked, 1);
  world().destroyImmediate(manager->gameObject());
  EXPECT_FALSE(dialog->hasHandlers()) << "the handlers leave with the manager";
}

// The stored version and the bundle version compare as text in the global locale's order; the game leaves the
// classic one, so it is byte order.
TEST_F(RateUsManagerTest, ARatedVersionIsNotOfferedAgainUntilABundleVersionSortsAfterIt) {
  struct Case {
    const char* rated;
    const char* bundle;
    bool offered;
  } const cases[] = {
      {"1.2", "1.2", false}, {"1.2", "1.10", false}, {"1.2", "1.1", false},  {"1.2", "1.2.1", true},
      {"1.2", "1.3", true},  {"1.2", "10.0", true},  {"9.0", "10.0", false},
  };
  eachX = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bundle) + " after " + c.rated);
    world().preferences().setString(RateUsManager::LastVersionRatedKey, c.rated);
    world().preferences().save();
    version = c.bundle;
    relaunch();
    EXPECT_EQ(RateUsManager::IsNewerVersion(c.bundle, c.rated), c.offered);
    EXPECT_EQ(show(), c.offered ? 0 : 1);
    EXPECT_EQ(dialog->asked, c.offered ? 1 : 0);
  }
  // Rating stores the dialog's version, which then holds the prompt back.
  world().preferences().deleteKey(RateUsManager::LastVersionRatedKey);
  world().preferences().save();
  version = "1.3";
  relaunch();
  show();
  dialog->pressRate();
  step(2);
  EXPECT_EQ(ratedVersion(), "1.3");
  relaunch();
  EXPECT_EQ(show(), 1);
  EXPECT_EQ(dialog->asked, 0);
}

TEST_F(RateUsManagerTest, AnEveryXOfZeroOrLessIsNeverDueAndSaidOnce) {
  for (int64_t x : {0, -3}) {
    SCOPED_TRACE(x);
    eachX = x;
    relaunch();
    for (int run = 0; run < 3; run++) EXPECT_EQ(show(), 1);
    EXPECT_EQ(dialog->asked, 0);
    EXPECT_EQ(logs_.count(fmt::format("showRateUsEachX is {}: the rate-us prompt is never due", x)), 1u);
  }
}

}  // namespace
