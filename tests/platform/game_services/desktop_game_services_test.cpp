/*
 * Exercises the desktop game services on a temporary data folder: sign-in, progress reports,
 * achievement definitions, loss of the network, and the achievements view drawn in the engine's
 * UI. One fixture builds service objects over a shared folder, so a second object plays the part
 * of the next launch; a derived fixture attaches one to a world and finds the view's parts by
 * path. The tests read sign-in, report and load results right after the call returns, so those
 * callbacks must run before it does. The view tests step a frame between an action and the check
 * of its effect.
 */
#include <gtest/gtest.h>

#include "engine/core/atomic_write.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_path.h"
#include "engine/ui/ui_press.h"
#include "platform/game_services/desktop_achievements_view.h"
#include "platform/game_services/desktop_game_services.h"
#include "platform/reachability/fake_reachability.h"
#include "tests/support/world_fixture.h"

namespace zk::platform {
namespace {

class DesktopGameServicesTest : public testing::WorldFixture {
 protected:
  // Each call points at the same folder, so a later instance picks up what an earlier one stored.
  // "lucky" takes 4 steps, which makes one step worth 25 percent; "easyGoing" is done in one.
  DesktopGameServices make() {
    return DesktopGameServices(
        {dataDir() / "game_services", {{"easyGoing", "Easy Going", "", 1}, {"lucky", "Lucky", "", 4}}});
  }
  // Returns false both when the report is refused and when no callback comes. The lambda writes to
  // locals by reference, so it has to run before reportProgress returns. A non-null error is
  // overwritten on success too.
  static bool report(GameServices& s, std::string_view id, double percent, std::string* error = nullptr) {
    bool ok = false;
    s.reportProgress(id, percent, [&](bool success, const std::string& e) {
      ok = success;
      if (error) *error = e;
    });
    return ok;
  }
};

TEST_F(DesktopGameServicesTest, SignsInAtOnceAndKeepsProgressAcrossLaunches) {
  {
    // The inner scope destroys this instance before the second is made, so the second has to read
    // the progress back from storage.
    auto s = make();
    EXPECT_TRUE(s.isAvailable());
    EXPECT_FALSE(s.isAuthenticated());
    bool signedIn = false;
    s.authenticate([&](bool ok, const std::string&) { signedIn = ok; });
    EXPECT_TRUE(signedIn);
    EXPECT_EQ(s.playerId(), "local-player");
    EXPECT_EQ(s.stepsToComplete("lucky"), 4);
    // An unknown id answers 0, which no defined achievement here has, instead of failing.
    EXPECT_EQ(s.stepsToComplete("nope"), 0);
    EXPECT_TRUE(report(s, "easyGoing", 100));
    EXPECT_TRUE(report(s, "lucky", 25));
    EXPECT_TRUE(report(s, "lucky", 10));  // progress never goes back
  }
  auto s = make();
  // Sign-in works without a callback. It has to come before the list is read, because a signed-out
  // service returns an empty one.
  s.authenticate(nullptr);
  auto list = s.achievementList();
  // The checks below index the list, so a wrong size must stop the test here. Entries follow the
  // order of the definitions: easyGoing, then lucky.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0].completed);
  EXPECT_DOUBLE_EQ(list[1].percent, 25);
  EXPECT_FALSE(list[1].completed);
  // Starts empty, so the assert below fails both when no callback runs and when it brings no
  // records.
  std::optional<std::vector<AchievementRecord>> fetched;
  s.loadAchievements([&](auto records, const std::string&) { fetched = std::move(records); });
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->size(), 2u);
  EXPECT_TRUE((*fetched)[0].completed);
}

TEST_F(DesktopGameServicesTest, RefusesReportsWhileSignedOutOrForUnknownIds) {
  auto s = make();
  std::string error;
  // The id is a defined one, so the missing sign-in is the only thing left to refuse.
  EXPECT_FALSE(report(s, "easyGoing", 100, &error));
  EXPECT_EQ(error, "Not signed in");
  bool fetchedNothing = false;
  // Becomes true only if the callback ran and carried no records.
  s.loadAchievements([&](auto records, const std::string&) { fetchedNothing = !records; });
  EXPECT_TRUE(fetchedNothing);
  s.authenticate(nullptr);
  // Now signed in, so the refusal comes from the id, and the message has to name it.
  EXPECT_FALSE(report(s, "unknown", 100, &error));
  EXPECT_NE(error.find("unknown"), std::string::npos);
  s.signOut(nullptr);
  EXPECT_TRUE(s.achievementList().empty());
  EXPECT_TRUE(s.playerId().empty());
}

TEST_F(DesktopGameServicesTest, DefinitionsSkipBadEntries) {
  auto file = dataDir() / "achievements.json";
  // Four entries: the second has no id and the third is not an object, so both are dropped. The
  // last has no title and 0 steps, yet it is kept with its steps raised to 1.
  ASSERT_TRUE(writeFileAtomic(
      file, R"([{"id": "a", "title": "A", "steps": 3}, {"title": "no id"}, 5, {"id": "b", "steps": 0}])"));
  auto defs = loadAchievementDefinitions(file);
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0].steps, 3);
  EXPECT_EQ(defs[1].id, "b");
  EXPECT_EQ(defs[1].steps, 1);
  // A file that does not exist gives an empty list, not an error.
  EXPECT_TRUE(loadAchievementDefinitions(dataDir() / "missing.json").empty());
}

// Like a phone's services they need the network: offline nothing can be asked of them, signed in or not;
// with the network back they answer again.
TEST_F(DesktopGameServicesTest, OfflineTheyAreUnavailableAndEveryRequestFails) {
  // The test and the services share this object, so each set() below changes what the services see
  // on their next call.
  auto reachability = std::make_shared<FakeReachability>(false);
  DesktopGameServices s(
      {dataDir() / "game_services", {{"easyGoing", "Easy Going", "", 1}}, "local-player", reachability});
  EXPECT_FALSE(s.isAvailable());
  std::string error;
  // An unexpected success leaves "signed in" in error, so it fails the comparison below.
  s.authenticate([&](bool ok, const std::string& e) { error = ok ? "signed in" : e; });
  EXPECT_EQ(error, DesktopGameServices::kOffline);
  EXPECT_FALSE(s.isAuthenticated());

  reachability->set(true);
  s.authenticate(nullptr);
  ASSERT_TRUE(s.isAuthenticated());
  reachability->set(false);
  EXPECT_FALSE(report(s, "easyGoing", 100, &error));
  EXPECT_EQ(error, DesktopGameServices::kOffline);
  bool fetchedNothing = false;
  s.loadAchievements(
      [&](auto records, const std::string& e) { fetchedNothing = !records && e == DesktopGameServices::kOffline; });
  EXPECT_TRUE(fetchedNothing);
  s.showAchievements([&](const std::string& e) { error = e; });
  EXPECT_EQ(error, DesktopGameServices::kOffline);

  reachability->set(true);
  EXPECT_TRUE(s.isAvailable());
  // No second authenticate() was needed: the sign-in made before the network went is still good
  // once it is back.
  EXPECT_TRUE(report(s, "easyGoing", 100));
}

class AchievementsViewTest : public DesktopGameServicesTest {
 protected:
  // Sign-in comes before the reports, which would be refused otherwise. They leave one achievement
  // unfinished and one unlocked, so the view has a row of each kind.
  void SetUp() override {
    DesktopGameServicesTest::SetUp();
    world().setScreenSize(720, 1280);
    services.attach(world());
    services.authenticate(nullptr);
    report(services, "lucky", 25);
    report(services, "easyGoing", 100);
  }
  ui::CanvasSystem& ui() { return world().system<ui::CanvasSystem>(); }
  // Takes a path below the view's root and returns null when nothing is there.
  ui::RectTransform* find(const std::string& path) {
    ui::UiLookup found = findUiObject(ui(), std::string(AchievementsView::kRoot) + "/" + path);
    return found ? found.object : nullptr;
  }
  // A missing object or one without a label gives a marker text holding the path, so a failed
  // comparison shows which part was absent instead of crashing.
  std::string text(const std::string& path) {
    ui::RectTransform* rt = find(path);
    auto* label = rt ? rt->gameObject()->getComponent<ui::Label>() : nullptr;
    return label ? label->text() : "<missing " + path + ">";
  }
  // Built along with the fixture, before SetUp runs, so make() needs a usable dataDir() by then.
  DesktopGameServices services = make();
};

TEST_F(AchievementsViewTest, TheViewListsEveryAchievementWithItsProgress) {
  services.showAchievements(nullptr);
  step();
  ASSERT_TRUE(services.viewOpen());
  // easyGoing at 100 counts as unlocked; lucky at 25 does not.
  EXPECT_EQ(text("Panel/Message"), "1 of 2 unlocked");
  EXPECT_EQ(text("Panel/Content/Rows/easyGoing/Title"), "Easy Going");
  EXPECT_EQ(text("Panel/Content/Rows/easyGoing/Progress"), "Unlocked");
  EXPECT_EQ(text("Panel/Content/Rows/lucky/Title"), "Lucky");
  EXPECT_EQ(text("Panel/Content/Rows/lucky/Progress"), "25%");
  ui::RectTransform* fill = find("Panel/Content/Rows/lucky/Fill");
  ASSERT_NE(fill, nullptr);
  // The bar's fill runs from 0 to 1, so 25 percent becomes 0.25.
  EXPECT_FLOAT_EQ(fill->gameObject()->getComponent<ui::Image>()->fillAmount(), 0.25f);
  // One view at a time: a second request while it is open opens nothing more.
  int answers = 0;
  // The second request's callback is not run either while the first view stays open.
  services.showAchievements([&](const std::string&) { answers++; });
  step();
  EXPECT_EQ(world().findObjectsOfType<ModalDialog>().size(), 1u);
  EXPECT_EQ(answers, 0);
}

TEST_F(AchievementsViewTest, TheButtonTheBackKeyAndTheCloseCallEachCloseItWithoutAnError) {
  // All three ways run on the same services object, so each pass also shows that the view opens
  // again after being closed.
  for (const char* how : {"button", "back key", "close call"}) {
    SCOPED_TRACE(how);
    std::vector<std::string> answers;
    services.showAchievements([&](const std::string& e) { answers.push_back(e); });
    step();
    ASSERT_TRUE(services.viewOpen());
    if (std::string(how) == "button") {
      // pressOf gives either a screen point or a refusal text. The assert keeps the point from
      // being read when there is none.
      ui::UiPress p = pressOf(ui(), find("Panel/CloseButton"));
      ASSERT_TRUE(p) << p.refusal;
      world().input().feedTap(*p.screen);
    } else if (std::string(how) == "back key") {
      world().input().feedKeyDown(Key::Back);
    } else {
      EXPECT_TRUE(services.closeAchievementsView());
    }
    step();
    // Sent on every pass; without it the back key would still be held after its own pass.
    world().input().feedKeyUp(Key::Back);
    step();
    EXPECT_FALSE(services.viewOpen());
    // Exactly one answer, and its empty text means no error.
    EXPECT_EQ(answers, std::vector<std::string>{""});
    EXPECT_FALSE(services.closeAchievementsView()) << "nothing left to close";
  }
}

}  // namespace
}  // namespace zk::platform
