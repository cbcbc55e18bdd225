/*
 * Checks the account part of the settings panel: which buttons show for a signed-in or signed-out
 * player, and what a press does to the session and to the stored automatic sign-in flag. The first
 * two tests drive the fake game services, and the last one swaps in the desktop services. State
 * that has to outlast a launch goes through the preferences, so the tests restart and launch again
 * to see what is really kept.
 */
#include <gtest/gtest.h>

#include "game/profile/auto_login.h"
#include "platform/game_services/desktop_game_services.h"
#include "tests/game/ui/settings/settings_fixture.h"

namespace UI {
namespace {

using AuthAnswer = zk::platform::FakeGameServices::Answer;
using PlayerControl::AutoLogin;

class AccountButtonsTest : public testing::SettingsFixture {
 protected:
  // The base sets up the connectivity gate and the popup first. AutoLogin is added here because
  // launch() calls this before it makes the profile and the menu.
  void beforeLaunch() override {
    SettingsFixture::beforeLaunch();
    make("AutoLogin")->addComponent<AutoLogin>();
  }
  // The default of -1 tells a flag that was never stored from a stored 0, which means switched
  // off.
  int storedAutoLogin() { return world().preferences().getInt("AutoLogin_ShouldAutoLog", -1); }
};

TEST_F(AccountButtonsTest, TheButtonsFollowTheSignInAndUnavailableServicesAnswerWithThePopUp) {
  struct Case {
    const char* name;
    bool signedIn, available;
    const char* press;
    bool signedInAfter;
    bool popUpAfter;  // the popup was up before the press
    int storedAfter;  // the automatic sign-in flag; -1: never stored
  };
  // The flag changes only when the services are available: 1 after signing in, 0 after signing
  // out. With unavailable services the session stays as it was and nothing is stored.
  const Case cases[] = {
      {"sign in", false, true, "Account/SignInButton", true, true, 1},
      {"sign in offline", false, false, "Account/SignInButton", false, true, -1},
      {"sign out", true, true, "Account/SignOutButton", false, true, 0},
      {"sign out offline", true, false, "Account/SignOutButton", true, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A restart drops preferences that were not saved. That is why "sign in offline" finds -1,
    // although the case before it stored 1.
    restart();
    launch();
    services_->setSignedIn(c.signedIn);
    services_->setAvailable(c.available);
    openSettings();
    EXPECT_EQ(shown("Account/SignOutButton"), c.signedIn);
    EXPECT_EQ(shown("Account/SignInButton"), !c.signedIn);
    EXPECT_EQ(shown("Account/AchievementsButton"), c.signedIn);
    // The popup is raised before the press, so the check afterwards shows whether the press left
    // it up or took it down.
    NoInternetConnectionPopUp::Show.Fire();
    step();
    pressInSettings(c.press);
    step();
    EXPECT_EQ(AutoLogin::IsLoggedIn(), c.signedInAfter);
    EXPECT_EQ(popUp->IsShown(), c.popUpAfter);
    EXPECT_EQ(storedAutoLogin(), c.storedAfter);
    EXPECT_EQ(shown("Account/SignOutButton"), c.signedInAfter);
    EXPECT_EQ(shown("Account/SignInButton"), !c.signedInAfter);
    EXPECT_EQ(shown("Account/AchievementsButton"), c.signedInAfter);
  }
}

// A failed sign-in switches automatic sign-in off for later launches; the settings' button is the way back.
TEST_F(AccountButtonsTest, AfterAFailedSignInTheButtonSignsInAndTheNextLaunchSignsInByItself) {
  services_->setAuthAnswer(AuthAnswer::Fail, "refused");
  AutoLogin::RequestLogin();
  step(2);
  ASSERT_EQ(storedAutoLogin(), 0);
  openSettings();
  ASSERT_TRUE(shown("Account/SignInButton"));
  services_->setAuthAnswer(AuthAnswer::Succeed);
  pressInSettings("Account/SignInButton");
  EXPECT_TRUE(AutoLogin::IsLoggedIn());
  EXPECT_EQ(storedAutoLogin(), 1);
  // Without this save the restart below would lose the 1 just stored, and the next launch would
  // not sign in by itself.
  world().preferences().save();

  restart();
  launch();
  AutoLogin::RequestLogin();
  step(2);
  // The two sign-in attempts made before the restart are not in this count; the one call is the
  // automatic sign-in of the new launch.
  EXPECT_EQ(services_->authenticateCalls(), 1);
  EXPECT_TRUE(AutoLogin::IsLoggedIn());
}

// On the desktop the game services need the network: signed in and online the button opens their view;
// offline the view cannot open and the popup says why.
TEST_F(AccountButtonsTest, TheAchievementsButtonOpensTheViewOnlineAndShowsThePopUpOffline) {
  zk::platform::DesktopGameServicesOptions o;
  o.folder = dataDir() / "game_services";
  o.definitions = {{"easyGoing", "Easy Going", "", 1}};
  // The services share the fixture's reachability, so switching it off below takes both them and
  // the connectivity gate offline.
  o.reachability = reachability;
  auto desktop = std::make_shared<zk::platform::DesktopGameServices>(std::move(o));
  desktop->attach(world());
  zk::platform::GameServices::setCurrent(desktop);
  desktop->authenticate(nullptr);
  openSettings();
  ASSERT_TRUE(shown("Account/AchievementsButton"));

  pressInSettings("Account/AchievementsButton");
  EXPECT_TRUE(desktop->viewOpen());
  EXPECT_FALSE(popUp->IsShown());
  // The view has to be closed first, or the offline check below would find this one still open.
  ASSERT_TRUE(desktop->closeAchievementsView());
  step();

  reachability->set(false);
  step();
  ASSERT_TRUE(shown("Account/AchievementsButton")) << "still signed in";
  pressInSettings("Account/AchievementsButton");
  EXPECT_FALSE(desktop->viewOpen());
  EXPECT_TRUE(popUp->IsShown());
}

}  // namespace
}  // namespace UI
