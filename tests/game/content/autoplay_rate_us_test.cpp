/*
 * Checks that an autoplaying bot gets past a rate dialog by tapping its "later" button, and that
 * it reports a failure instead of hanging when the button is not on screen. The test installs a
 * fake dialog, optionally draws it into the bot's world, then steps frames until the game finishes
 * or the frame limit is hit. The dialog counts its own presses, so the bot's results can be
 * compared with what the button really received.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/content/autoplay_bot.h"
#include "platform/dialogs/fake_dialogs.h"
#include "tests/support/autoplay_world.h"
#include "tests/support/shipped_settings.h"

namespace {

// A rate dialog drawn as the game's UI with the desktop dialog's names: its panel shows while it is open, and
// its "later" button answers it.
class DrawnRateMyApp : public zk::platform::FakeRateMyApp {
 public:
  void askForReviewNow() override {
    FakeRateMyApp::askForReviewNow();
    // The panel stays null until draw() has run, so in the undrawn case the dialog opens with
    // nothing on screen to press.
    if (panel) panel->setActive(true);
  }
  void draw(zk::World& w) {
    zk::ui::Canvas* canvas = zk::ui::createCanvas(w, "RateUsDialog", 900);
    zk::ui::RectTransform* p = zk::ui::createUiObject(w, "Panel", canvas->rectTransform());
    p->setSizeDelta({800, 600});
    zk::ui::RectTransform* later = zk::ui::createUiObject(w, "LaterButton", p);
    later->setSizeDelta({400, 140});
    later->gameObject()->addComponent<zk::ui::Image>()->setRaycastTarget(true);
    auto* button = later->gameObject()->addComponent<zk::ui::Button>();
    button->onClick.addListener([this] {
      presses++;
      panel->setActive(false);
      pressLater();
    });
    // Setting this after the listener is added works because the listener reads the member when it
    // is pressed.
    panel = p->gameObject();
    panel->setActive(false);
  }
  zk::GameObject* panel = nullptr;
  int presses = 0;
};

TEST(AutoplayRateUs, TheBotPressesLaterOnTheDialogOrFailsWhenItCannotReachIt) {
  struct Case {
    bool drawn;
    int runsDone;
    const char* failure;
  } const cases[] = {
      {true, 2, ""},
      {false, 1, "the rate-us dialog stayed open: RateUsDialog/Panel/LaterButton is not on screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn ? "drawn" : "not drawn");
    zk::log::LogCapture logs;
    zk::testing::ShippedSettings settings;
    settings.local("showRateUsEachX").LongValue = 1;  // this launch is due
    auto dialog = std::make_shared<DrawnRateMyApp>();
    zk::platform::NativeDialogs::install(dialog, nullptr);
    zk::testing::AutoplayWorld game(5, 2);
    if (c.drawn) dialog->draw(game.world());
    // The limit is 60 * 90 * 2 = 10800 frames, 90 seconds for each of two runs at 60 frames a
    // second, so a stuck bot fails the test instead of blocking it.
    for (int frame = 0; frame < 60 * 90 * 2 && !game.finished(); frame++) game.step();
    auto* bot = game.world().findObjectOfType<zarnok::AutoplayBot>();
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(game.finished()) << "never a hang";
    EXPECT_EQ(bot->runsDone(), c.runsDone);
    EXPECT_EQ(bot->rateUsFailure(), c.failure);
    EXPECT_EQ(dialog->asked, 1) << "offered after the first run only";
    EXPECT_EQ(dialog->presses, c.drawn ? 1 : 0);
    if (*c.failure) {
      EXPECT_EQ(logs.count(c.failure), 1u);
    }
  }
}

}  // namespace
