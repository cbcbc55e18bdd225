/*
 * Drives the desktop rating and alert dialogs through simulated input, as a player would. A menu
 * button covering the whole screen lies behind them and counts the taps that get past a dialog.
 * Tests open a dialog, step a frame so that its interface exists and is laid out, then tap a
 * button found by path or press the back key. They check which answer arrives, that the dialog is
 * closed by then, and how an open dialog fares when its world, scene or service goes away.
 */
#include "platform/dialogs/desktop_dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "engine/ui/ui_path.h"
#include "engine/ui/ui_press.h"
#include "platform/url_opener/fake_url_opener.h"
#include "tests/support/world_fixture.h"

namespace zk::platform {
namespace {

const std::string kRate = "RateUsDialog/Panel/RateButton", kLater = "RateUsDialog/Panel/LaterButton",
                  kNever = "RateUsDialog/Panel/NeverButton", kPositive = "AlertDialog/Panel/PositiveButton",
                  kNegative = "AlertDialog/Panel/NegativeButton";
// Not an object path: press() compares against it to send the back key instead of a tap.
const std::string kBack = "<back key>";

// A menu with a full-screen button behind the dialogs, on a phone-sized screen.
class DialogsTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    world().setScreenSize(720, 1280);
    ui::Canvas* menu = ui::createCanvas(world(), "Menu", 10);
    ui::RectTransform* rt = ui::createUiObject(world(), "Play", &menu->transform());
    // Anchors at opposite corners with no extra size stretch the button over the screen, so a tap
    // that no dialog takes lands on it wherever it falls.
    rt->setAnchors({0, 0}, {1, 1});
    rt->setSizeDelta({0, 0});
    rt->gameObject()->addComponent<ui::Image>();
    rt->gameObject()->addComponent<ui::Button>()->onClick.addListener([this] { menuClicks++; });
  }
  ui::CanvasSystem& ui() { return world().system<ui::CanvasSystem>(); }
  // Compares with Missing, so an object that is found but cannot be used for some reason still
  // counts as existing.
  bool exists(const std::string& path) { return findUiObject(ui(), path).status != ui::UiLookup::Status::Missing; }
  // A player's tap on the object at `path` (or the back key), then a frame.
  void press(const std::string& path) {
    if (path == kBack) {
      // Down and up are fed in separate frames, so the press is seen as held for one frame and the
      // key is free again for the next press.
      world().input().feedKeyDown(Key::Back);
      step();
      world().input().feedKeyUp(Key::Back);
      step();
      return;
    }
    ui::UiLookup found = findUiObject(ui(), path);
    // A failed assertion in a helper returns from the helper alone; the calling test carries on.
    ASSERT_TRUE(found) << path;
    ui::UiPress p = pressOf(ui(), found.object);
    // A press that cannot be made carries its reason, which goes into the failure message.
    ASSERT_TRUE(p) << path << ": " << p.refusal;
    world().input().feedTap(*p.screen);
    step();
  }
  void tapCentre() {
    // Half of the 720 by 1280 screen set above.
    world().input().feedTap({360, 640});
    step();
  }

  int menuClicks = 0;
};

struct RateRecord {
  std::vector<std::string> answers;
  // Gets one entry per answer, telling whether the dialog still counted as open when its handler
  // ran.
  std::vector<bool> openDuringHandler;
};

// The handlers keep references to both arguments, so the record and the dialog must outlive their
// use. They are listed in the order rate, later, never.
RateMyApp::Handlers recordingHandlers(RateRecord& r, const RateMyApp& dialog) {
  return {[&r, &dialog](const std::string& v) {
            r.answers.push_back("rate " + v);
            r.openDuringHandler.push_back(dialog.isOpen());
          },
          [&r, &dialog] {
            r.answers.push_back("later");
            r.openDuringHandler.push_back(dialog.isOpen());
          },
          [&r, &dialog] {
            r.answers.push_back("never");
            r.openDuringHandler.push_back(dialog.isOpen());
          }};
}

TEST_F(DialogsTest, TheRateDialogShowsAboveTheMenuAndTakesEveryPress) {
  DesktopRateMyApp rate(&world());
  EXPECT_EQ(rate.bundleVersion(), appVersion());
  // A baseline tap: without it, a menu button that never worked would make the later unchanged
  // count meaningless.
  tapCentre();
  ASSERT_EQ(menuClicks, 1) << "the menu's button works without a dialog";
  rate.askForReviewNow();
  rate.askForReviewNow();  // ignored while open
  EXPECT_TRUE(rate.isOpen());
  step();
  // Two requests in a row must leave a single dialog.
  EXPECT_EQ(world().findObjectsOfType<ModalDialog>().size(), 1u);
  for (const std::string& path : {kRate, kLater, kNever})
    EXPECT_TRUE(pressOf(ui(), findUiObject(ui(), path).object)) << path;
  // The panel's title, and corners on the blocker: none reaches the menu or the game.
  for (Vector2 at : {Vector2{360, 860}, Vector2{10, 10}, Vector2{710, 1270}}) {
    world().input().feedTap(at);
    step();
    EXPECT_TRUE(world().input().pointerClaimedByUi());
  }
  EXPECT_EQ(menuClicks, 1);
  EXPECT_TRUE(rate.isOpen());
}

TEST_F(DialogsTest, EachRateAnswerClosesFirstAndReachesItsHandlerOnce) {
  struct Case {
    std::string press, answer;
  };
  const Case cases[] = {
      {kRate, std::string("rate ") + appVersion()}, {kLater, "later"}, {kNever, "never"}, {kBack, "later"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    DesktopRateMyApp rate(&world());
    RateRecord r;
    rate.setHandlers(recordingHandlers(r, rate));
    rate.askForReviewNow();
    step();
    press(c.press);
    EXPECT_EQ(r.answers, std::vector<std::string>{c.answer});
    // False here means the dialog had already closed when the handler ran, so a handler may open
    // another one.
    EXPECT_EQ(r.openDuringHandler, std::vector<bool>{false});
    EXPECT_FALSE(rate.isOpen());
    EXPECT_FALSE(exists("RateUsDialog")) << "destroyed on answer";
    // Later presses there and later back keys reach the menu, never the handlers again.
    tapCentre();
    press(kBack);
    EXPECT_EQ(r.answers.size(), 1u);
    EXPECT_EQ(menuClicks, 1);
    // The menu and its counter are shared by all the cases in the loop.
    menuClicks = 0;
    // It opens again when asked again.
    rate.askForReviewNow();
    step();
    EXPECT_TRUE(rate.isOpen());
    press(kLater);
    EXPECT_EQ(r.answers.size(), 2u);
  }
}

TEST_F(DialogsTest, RateItOpensTheConfiguredStorePageOnly) {
  auto opener = std::make_shared<FakeUrlOpener>();
  UrlOpener::setCurrent(opener);
  const std::string store = "https://store.example/zarnok";
  struct Case {
    std::string url, pressed;
    std::vector<std::string> launched;
  };
  // Just one of the six cases launches anything: the rate button with the https page. Later and
  // never open nothing, and an empty, http or file address is refused.
  const Case cases[] = {
      {store, kRate, {store}},
      {store, kLater, {}},
      {store, kNever, {}},
      {"", kRate, {}},
      {"http://store.example/zarnok", kRate, {}},
      {"file:///etc/passwd", kRate, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " " + c.pressed);
    // One opener serves all the cases, so its list is emptied before each.
    opener->launched.clear();
    DesktopRateMyApp rate(&world(), c.url);
    rate.askForReviewNow();
    step();
    press(c.pressed);
    EXPECT_EQ(opener->launched, c.launched);
  }
}

TEST_F(DialogsTest, TheAlertAnswersPositiveNegativeAndBack) {
  struct Case {
    std::string negativeText, press;
    bool positive;
  };
  // The last case has no negative text, so no negative button is made, yet the back key still
  // answers false.
  const Case cases[] = {
      {"Cancel", kPositive, true}, {"Cancel", kNegative, false}, {"Cancel", kBack, false}, {"", kBack, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press + " / negative '" + c.negativeText + "'");
    DesktopAlert alert(&world());
    std::vector<bool> answers;
    std::optional<bool> openInHandler;
    alert.show("Title", "Message", "OK", c.negativeText, [&](bool p) {
      answers.push_back(p);
      openInHandler = alert.isOpen();
    });
    // If this second request were accepted, its handler would add a true to the same list, and the
    // count or the value checked below would be wrong.
    alert.show("Other", "Refused while one is open", "OK", "No", [&](bool) { answers.push_back(true); });
    EXPECT_TRUE(alert.isOpen());
    step();
    EXPECT_EQ(exists(kNegative), !c.negativeText.empty());
    tapCentre();
    EXPECT_EQ(menuClicks, 0);
    press(c.press);
    EXPECT_EQ(answers, std::vector<bool>{c.positive});
    // An empty optional does not equal false, so this also proves that the handler ran.
    EXPECT_EQ(openInHandler, false);
    EXPECT_FALSE(exists("AlertDialog"));
    // With the alert gone, a further back key must not answer a second time.
    press(kBack);
    EXPECT_EQ(answers.size(), 1u);
  }
}

TEST_F(DialogsTest, TheBackKeyAnswersTheTopDialogOnly) {
  DesktopRateMyApp rate(&world());
  DesktopAlert alert(&world());
  RateRecord r;
  rate.setHandlers(recordingHandlers(r, rate));
  std::vector<bool> alertAnswers;
  rate.askForReviewNow();
  // Opened after the rating dialog, so it lies on top and takes the first back key; the second one
  // then reaches the dialog below.
  alert.show("Title", "Message", "OK", "Cancel", [&](bool p) { alertAnswers.push_back(p); });
  step();
  press(kBack);
  EXPECT_EQ(alertAnswers, std::vector<bool>{false});
  EXPECT_TRUE(r.answers.empty());
  EXPECT_TRUE(rate.isOpen());
  press(kBack);
  EXPECT_EQ(r.answers, std::vector<std::string>{"later"});
  EXPECT_EQ(alertAnswers.size(), 1u);
}

TEST_F(DialogsTest, TheServicesOutliveTheirWorld) {
  DesktopRateMyApp rate(&world());
  RateRecord r;
  rate.setHandlers(recordingHandlers(r, rate));
  rate.askForReviewNow();
  step();
  // Destroys the world while the dialog is showing. The service must notice that, report itself
  // closed and call no handler, since the player gave no answer.
  world_.reset();
  EXPECT_FALSE(rate.isOpen());
  rate.askForReviewNow();  // logged, nothing to show it in
  EXPECT_FALSE(rate.isOpen());
  EXPECT_TRUE(r.answers.empty());

  world_ = std::make_unique<World>(WorldOptions{{}, 5});
  world().setScreenSize(720, 1280);
  // A service keeps no world after the old one is gone and has to be attached to the new one. The
  // handlers set earlier remain in place.
  rate.attach(world());
  rate.askForReviewNow();
  step();
  press(kNever);
  EXPECT_EQ(r.answers, std::vector<std::string>{"never"});
}

TEST_F(DialogsTest, AnOpenDialogOutlivesASceneLoad) {
  const int scene = world().addScene({"Next", [](World&) {}});
  DesktopRateMyApp rate(&world());
  RateRecord r;
  rate.setHandlers(recordingHandlers(r, rate));
  rate.askForReviewNow();
  step();
  world().loadSceneAsync(scene);
  // Gives the queued scene load a few frames to complete before the dialog is checked.
  step(3);
  EXPECT_TRUE(rate.isOpen());
  press(kLater);
  EXPECT_EQ(r.answers, std::vector<std::string>{"later"});
}

TEST_F(DialogsTest, AServiceDestroyedWhileOpenTakesItsDialogAlong) {
  auto rate = std::make_unique<DesktopRateMyApp>(&world());
  rate->askForReviewNow();
  step();
  // The button's position is read while it still exists, because it cannot be looked up once the
  // service is destroyed.
  const Vector2 at = *pressOf(ui(), findUiObject(ui(), kRate).object).screen;
  rate.reset();
  step();
  EXPECT_FALSE(exists("RateUsDialog"));
  // Tapping where the button was must now reach the menu, which shows that no invisible blocker
  // stayed behind.
  world().input().feedTap(at);
  step();
  EXPECT_EQ(menuClicks, 1);
}

}  // namespace
}  // namespace zk::platform
