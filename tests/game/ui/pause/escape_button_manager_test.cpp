/*
 * Feeds back key presses to a menu with dialogs, a pause screen and an EscapeButtonManager, and
 * checks that each press has one effect: it answers an open dialog, closes an open screen or
 * popup, or else asks whether to exit. BackKeyFixture builds the scene and stands in for the
 * vehicle by firing its state event. The state matters because the exit question pauses the game
 * during a run but not on the menu, and answering no in a run starts a count-in before play goes
 * on. Results are read from the screens' flags, the alert, the pause state and the captured log.
 */
#include "game/ui/pause/escape_button_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_path.h"
#include "engine/ui/ui_press.h"
#include "game/rewards/daily_reward_manager.h"
#include "game/rewards/daily_reward_time_pop_up.h"
#include "game/run/vehicle.h"
#include "game/ui/pause/pause_overlay.h"
#include "game/ui/pause/pause_screen.h"
#include "game/ui/screens/branding_screen.h"
#include "game/ui/screens/gui_manager.h"
#include "game/ui/screens/panel_screens.h"
#include "game/ui/settings/settings_screen.h"
#include "platform/dialogs/desktop_dialogs.h"
#include "platform/dialogs/native_dialogs.h"
#include "tests/game/ui/screens/menu_fixture.h"

namespace UI {
namespace {

using zk::platform::NativeDialogs;

constexpr const char* kNo = "AlertDialog/Panel/NegativeButton";
constexpr const char* kYes = "AlertDialog/Panel/PositiveButton";

// The daily reward's time popup as far as the back key sees it: open while it lives.
class TimePopUpStandIn : public zk::Component {
 public:
  // Counts the close requests, so a press handled twice shows up as 2.
  int closed = 0;
  void awake() override {
    DailyReward::DailyRewardTimePopUp::ActiveNow = true;
    DailyReward::DailyRewardManager::DailyRewardTimePopUpClose = [this] {
      closed++;
      DailyReward::DailyRewardTimePopUp::ActiveNow = false;
    };
  }
  // The flag and the handler are static and outlive this component. The handler captures this, so
  // it must be cleared before the object is gone, and a flag left true would make the popup look
  // open to the next test.
  void onDestroy() override {
    DailyReward::DailyRewardTimePopUp::ActiveNow = false;
    DailyReward::DailyRewardManager::DailyRewardTimePopUpClose = nullptr;
  }
};

enum class Press { Quick, Held };

class BackKeyFixture : public testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The dialogs take a pointer to the world, so they are installed only after the base set-up
    // has run.
    NativeDialogs::install(std::make_shared<zk::platform::DesktopRateMyApp>(&world()),
                           std::make_shared<zk::platform::DesktopAlert>(&world()));
    world().beginBatch();
    pause = createPauseScreen(world());
    menu.gui->gameObject()->addComponent<EscapeButtonManager>();
    world().endBatch();
    step();
    vehicleIs(PlayerControl::Vehicle::State::Ready);  // the menu waits with the vehicle at the start
  }
  GUIManager& gui() { return *GUIManager::Instance(); }
  // Quick: pressed and released within a frame (a script's key); held: released a frame later (a keyboard).
  void back(Press how = Press::Quick) {
    world().input().feedKeyDown(zk::Key::Back);
    if (how == Press::Held) step();
    world().input().feedKeyUp(zk::Key::Back);
    step();
  }
  // Looks the object up by path, asks where it can be pressed and sends a real tap there, so a
  // button that cannot be pressed fails with the reason. A failed ASSERT leaves only this helper;
  // the calling test carries on.
  void pressUi(const std::string& path) {
    auto& ui = world().system<zk::ui::CanvasSystem>();
    zk::ui::UiLookup found = zk::ui::findUiObject(ui, path);
    ASSERT_TRUE(found) << path;
    zk::ui::UiPress p = zk::ui::pressOf(ui, found.object);
    ASSERT_TRUE(p) << p.refusal;
    world().input().feedTap(*p.screen);
    step();
  }
  // Tells only that the alert is open, not what it asks. The rating dialog is a separate object
  // and does not count here.
  bool exitAsked() { return NativeDialogs::alert()->isOpen(); }
  // Announces a state without moving any vehicle; the old state is given as Undefined whatever was
  // sent before.
  void vehicleIs(PlayerControl::Vehicle::State s) {
    PlayerControl::Vehicle::StateChanged.Fire({PlayerControl::Vehicle::State::Undefined, s});
    step();
  }

  PauseScreen* pause = nullptr;
};

enum class Open { Nothing, Settings, Skins, Character, TimePopUp, RateUsOverSettings };

struct OrderCase {
  Open open;
  Press press;
};

// The parameter comes in through WithParamInterface, which lets the plain tests below share
// BackKeyFixture without one.
class BackKeyOrderTest : public BackKeyFixture, public ::testing::WithParamInterface<OrderCase> {};

// Opens one thing, sends one back press, then looks at every layer, so a press that closes two
// things or also raises the exit question fails.
TEST_P(BackKeyOrderTest, TheFirstStepThatAppliesIsTheOnlyOneTaken) {
  const OrderCase c = GetParam();
  TimePopUpStandIn* popUp = nullptr;
  switch (c.open) {
    case Open::Nothing:
      break;
    case Open::Settings:
    case Open::RateUsOverSettings:
      press(testing::kSettingsButton);
      break;
    case Open::Skins:
      press(testing::kSkinsButton);
      break;
    case Open::Character:
      press(testing::kCharacterButton);
      break;
    case Open::TimePopUp:
      popUp = make("TimePopUp")->addComponent<TimePopUpStandIn>();
      break;
  }
  // Opened on top of the settings, which leaves two things that could answer the same press.
  if (c.open == Open::RateUsOverSettings) NativeDialogs::rateMyApp()->askForReviewNow();
  stepSeconds(0.5f);
  back(c.press);
  stepSeconds(0.5f);

  // Only in the case with two layers must the settings still be open afterwards; in the others
  // they were closed by the press or never opened.
  const bool dialogFirst = c.open == Open::RateUsOverSettings;
  EXPECT_FALSE(NativeDialogs::rateMyApp()->isOpen()) << "an open dialog answers the back key";
  EXPECT_EQ(gui().SettingsScreen->ActiveNow, dialogFirst) << "the dialog took the press, not the settings";
  EXPECT_FALSE(gui().SkinsScreen->ActiveNow);
  EXPECT_FALSE(gui().CharacterScreen->ActiveNow);
  if (popUp) {
    EXPECT_EQ(popUp->closed, 1);
  }
  EXPECT_EQ(exitAsked(), c.open == Open::Nothing);
  EXPECT_EQ(logs_.count("EXIT"), c.open == Open::Nothing ? 1u : 0u);
}

// The names are indexed by the numeric value of Open, so both lists must keep the same order:
// TimePopUp is 4 and gives "TimePopUpQuick".
std::string caseName(const ::testing::TestParamInfo<OrderCase>& c) {
  const char* open[] = {"Nothing", "Settings", "Skins", "Character", "TimePopUp", "RateUsOverSettings"};
  return std::string(open[int(c.param.open)]) + (c.param.press == Press::Held ? "Held" : "Quick");
}

// The dialog over the settings is tried with both kinds of press, because a release that arrives a
// frame later must not count as a second press and close the settings too.
INSTANTIATE_TEST_SUITE_P(
    EachOpenThing, BackKeyOrderTest,
    ::testing::Values(OrderCase{Open::Nothing, Press::Quick}, OrderCase{Open::Settings, Press::Quick},
                      OrderCase{Open::Skins, Press::Quick}, OrderCase{Open::Character, Press::Quick},
                      OrderCase{Open::TimePopUp, Press::Quick}, OrderCase{Open::RateUsOverSettings, Press::Quick},
                      OrderCase{Open::RateUsOverSettings, Press::Held}),
    caseName);

TEST_F(BackKeyFixture, OnTheMenuTheSecondPressAsksAndNoLeavesEverythingAsItWas) {
  press(testing::kSettingsButton);
  stepSeconds(0.5f);
  back();
  EXPECT_FALSE(gui().SettingsScreen->ActiveNow);
  EXPECT_FALSE(exitAsked());
  stepSeconds(0.5f);
  back();
  ASSERT_TRUE(exitAsked());
  EXPECT_FALSE(PauseScreen::IsPaused()) << "the menu is not paused";
  stepSeconds(0.5f);
  pressUi(kNo);
  EXPECT_FALSE(exitAsked());
  // Answering no logs "UnPause" even here, where the game was never paused.
  EXPECT_EQ(logs_.count("UnPause"), 1u);
  EXPECT_FALSE(world().quitRequested());
  EXPECT_FALSE(PauseScreen::IsPaused());
  EXPECT_TRUE(BrandingScreen::Instance()->TapZoneActive());
  // Asking again after a no must still work, and this time yes has to request the quit.
  back();
  pressUi(kYes);
  EXPECT_TRUE(world().quitRequested());
}

TEST_F(BackKeyFixture, DuringARunTheQuestionPausesAndNoCountsThePlayerIn) {
  vehicleIs(PlayerControl::Vehicle::State::Running);
  for (Press how : {Press::Quick, Press::Held}) {
    SCOPED_TRACE(how == Press::Quick ? "quick" : "held");
    back();
    ASSERT_TRUE(exitAsked());
    EXPECT_TRUE(PauseScreen::IsPaused());
    EXPECT_FALSE(pause->CountingIn());
    // Away and back while the question is up: the window's focus returns to the question, not the ride.
    world().sendApplicationFocus(false);
    world().sendApplicationPause(true);
    step();
    world().sendApplicationPause(false);
    world().sendApplicationFocus(true);
    // Two seconds outlast the 1.6 that the count-in is given below, so one wrongly started by the
    // returning focus would have ended by now and left the game unpaused.
    stepSeconds(2);
    EXPECT_TRUE(PauseScreen::IsPaused());
    EXPECT_FALSE(pause->CountingIn());
    // The back key answers the question "NO"; its release must not ask again.
    back(how);
    EXPECT_FALSE(exitAsked());
    // One "EXIT" covers both presses of this pass: the first raised the question and the second
    // only answered it.
    EXPECT_EQ(logs_.count("EXIT"), 1u);
    EXPECT_TRUE(pause->CountingIn());
    stepSeconds(1.6f);
    EXPECT_FALSE(PauseScreen::IsPaused());
    // Emptied so that the count of one holds for the held pass as well.
    logs_.clear();
  }
  // The same answer given by tapping the button must lead to the same count-in as the back key.
  back();
  pressUi(kNo);
  EXPECT_TRUE(pause->CountingIn());
}

TEST_F(BackKeyFixture, ADialogOpenedBeforeTheMenuStillTakesThePressItAnswered) {
  // A dialog that outlived a scene load updates before the menu's back key, so it is gone when the key's turn
  // comes in that frame.
  world().destroyImmediate(menu.gui->gameObject()->getComponent<EscapeButtonManager>());
  NativeDialogs::rateMyApp()->askForReviewNow();
  step();
  // Added again after the dialog was opened, which puts the manager behind it in the update order.
  menu.gui->gameObject()->addComponent<EscapeButtonManager>();
  step();
  for (Press how : {Press::Quick, Press::Held}) {
    back(how);
    EXPECT_FALSE(NativeDialogs::rateMyApp()->isOpen());
    // Nothing else is open, so a manager that missed that the dialog had used the press would
    // raise the exit question here.
    EXPECT_FALSE(exitAsked());
    NativeDialogs::rateMyApp()->askForReviewNow();
    step();
  }
}

// The alert has no world to appear in, so nobody could ever answer it. The wait is as long as a
// count-in, so the test accepts a run that resumes through one as well as a run that was never
// paused.
TEST_F(BackKeyFixture, AQuestionThatCannotBeShownLeavesNoRunFrozen) {
  NativeDialogs::install(std::make_shared<zk::platform::DesktopRateMyApp>(),
                         std::make_shared<zk::platform::DesktopAlert>());  // attached to no world
  vehicleIs(PlayerControl::Vehicle::State::Running);
  back();
  EXPECT_FALSE(exitAsked());
  stepSeconds(1.6f);
  EXPECT_FALSE(PauseScreen::IsPaused());
}

}  // namespace
}  // namespace UI
