/*
 * Checks the settings panel from the player's side: links, sound switch, ids and the no-internet
 * popup. Presses go through the connectivity gate, whose answer arrives by signal, so the helpers
 * step once more after each tap. What was opened is read from the fake URL opener, and what was
 * reported from the tracked SDK calls. Tests about a new launch call restart() and launch(), which
 * builds a new screen, so pointers and page addresses taken from the old one must be fetched or
 * set again.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_system.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_path.h"
#include "engine/ui/ui_press.h"
#include "game/content/autoplay_bot.h"
#include "game/profile/player_profile.h"
#include "tests/game/ui/settings/settings_fixture.h"

namespace UI {
namespace {

using PlayerControl::PlayerProfile;
using PlayerControl::testing::Recorder;
using Strings = std::vector<std::string>;

class SettingsScreenTest : public testing::SettingsFixture {
 protected:
  // The addresses are set on the screen once it exists. A test that launches again has to repeat
  // this for the new screen.
  void SetUp() override {
    SettingsFixture::SetUp();
    screen().privacyPolicy = "https://pages.test/privacy";
    screen().termsOfUse = "https://pages.test/terms";
    screen().storePage = "https://store.test/zarnok";
  }
  int rateUsEvents() {
    int n = 0;
    // The comparison with npos adds 1 for each call that mentions rateUs, however often the name
    // occurs in it.
    for (const std::string& call : tracked()) n += call.find("rateUs") != std::string::npos;
    return n;
  }
};

// Every button that needs the network: before the first reachability report and offline it only shows the
// no-internet popup; online it hides the popup and opens its page.
TEST_F(SettingsScreenTest, NetworkButtonsOpenTheirPageOnlyOnlineAndOtherwiseShowTheNoInternetPopUp) {
  struct Case {
    const char* button;
    const char* page;
  };
  const Case cases[] = {
      {"Links/PrivacyPolicyLink", "https://pages.test/privacy"},
      {"Links/TermsOfUseLink", "https://pages.test/terms"},
      {"RateButton", "https://store.test/zarnok"},
      {"PrivacySettingsButton", "https://pages.test/privacy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    restart();
    // Switched off before the launch, because the case before left it on and the gate would
    // otherwise start online.
    reachability->set(false);
    launch();
    screen().privacyPolicy = "https://pages.test/privacy";
    screen().termsOfUse = "https://pages.test/terms";
    screen().storePage = "https://store.test/zarnok";
    // The opener outlives the restart, so the page opened by the previous case has to be cleared.
    opener->launched.clear();
    openSettings();
    // Called only to take the calls recorded so far, so that the count below covers just the
    // presses.
    tracked();

    EXPECT_FALSE(popUp->IsShown()) << "hidden until the gate refuses";
    pressInSettings(c.button);
    EXPECT_TRUE(popUp->IsShown()) << "offline";
    EXPECT_TRUE(opener->launched.empty());

    reachability->set(true);
    step();
    pressInSettings(c.button);
    EXPECT_FALSE(popUp->IsShown()) << "the passing check hides the popup";
    EXPECT_EQ(opener->launched, Strings{c.page});
    // The count spans both presses. A single event for the rate button means that the refused
    // offline press reported none.
    EXPECT_EQ(rateUsEvents(), std::string(c.button) == "RateButton" ? 1 : 0);
  }
}

TEST_F(SettingsScreenTest, OnlyHttpsPagesOpen) {
  openSettings();
  // Reachability is on here, so the gate lets each press through and the refusal comes from the
  // check of the address. Each of the four values logs once, which makes the count of 4 below.
  for (const char* page : {"http://pages.test/privacy", "javascript:alert(1)", "file:///etc/passwd", ""}) {
    SCOPED_TRACE(page);
    screen().privacyPolicy = page;
    pressInSettings("Links/PrivacyPolicyLink");
    EXPECT_TRUE(opener->launched.empty());
  }
  EXPECT_EQ(logs_.count("it must be an https address"), 4u);
}

TEST_F(SettingsScreenTest, ThePrivacyButtonOpensTheConsentSettingsOnceSomethingProvidesThem) {
  int opened = 0;
  // Once set, this callback replaces opening the privacy page for that button. The gate still
  // comes first, so offline it is not called.
  SettingsScreen::PrivacySettingsOpener = [&] { opened++; };
  openSettings();
  pressInSettings("PrivacySettingsButton");
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(opener->launched.empty()) << "not the privacy-policy page as well";
  reachability->set(false);
  step();
  pressInSettings("PrivacySettingsButton");
  EXPECT_EQ(opened, 1) << "offline it only shows the popup";
  EXPECT_TRUE(popUp->IsShown());
}

TEST_F(SettingsScreenTest, SwitchingSoundOffMutesTheGameAndTheSwitchIsOffOnTheNextLaunch) {
  zk::ui::Toggle* toggle = screen().soundBtn;
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isOn()) << "a fresh profile plays sound";
  openSettings();
  {
    // The recorder lives in an inner block, so it is gone before the world is restarted.
    Recorder<bool> muted(PlayerProfile::SoundMuted);
    pressInSettings("Sound/SoundToggle");
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(PlayerProfile::SoundMute());
    EXPECT_EQ(muted.values(), std::vector<bool>{true});
  }
  world().sendApplicationPause(true);  // the profile is written on pause

  restart();
  // Subscribed between restart and launch, since the mute signal is fired during the launch and a
  // later recorder would miss it.
  Recorder<bool> mutedAtLaunch(PlayerProfile::SoundMuted);
  launch();
  EXPECT_TRUE(PlayerProfile::SoundMute());
  EXPECT_FALSE(screen().soundBtn->isOn());
  EXPECT_EQ(mutedAtLaunch.values(), std::vector<bool>{true}) << "the launch mutes the game through the switch";

  openSettings();
  pressInSettings("Sound/SoundToggle");
  EXPECT_TRUE(screen().soundBtn->isOn());
  EXPECT_FALSE(PlayerProfile::SoundMute());
}

TEST_F(SettingsScreenTest, TheIdsAreThePublisherUserIdAndTheDeviceId) {
  // The fixture has already launched once. The SDK answers have to be in place before the launch
  // that reads them, hence the restart first.
  restart();
  sdk_->setResult("getKovixUserId", "user-17");
  sdk_->setResult("getDeviceId", "device-4");
  launch();
  EXPECT_EQ(screen().UserId(), "user-17");
  EXPECT_EQ(screen().DeviceId(), "device-4");
  EXPECT_EQ(screen().userId->text(), "user-17");
  EXPECT_EQ(screen().deviceId->text(), "device-4");
}

TEST_F(SettingsScreenTest, ThePopUpClosesOnItsOkButtonAndTheBotPressesIt) {
  auto& ui = world().system<zk::ui::CanvasSystem>();
  NoInternetConnectionPopUp::Show.Fire();
  step();
  ASSERT_TRUE(popUp->IsShown());
  // The popup is looked up across the whole UI, because press() searches only below the menu's
  // canvas. The result carries either a screen point or the reason why the button can't be
  // pressed, so it is asserted before the point is used.
  zk::ui::UiPress ok =
      zk::ui::pressOf(ui, zk::ui::findUiObject(ui, "NoInternetConnectionPopUp/Root/Panel/OkButton").object);
  ASSERT_TRUE(ok) << ok.refusal;
  world().input().feedTap(*ok.screen);
  step();
  EXPECT_FALSE(popUp->IsShown());

  make("AutoplayBot")->addComponent<zarnok::AutoplayBot>(7u, 0.7f, 0);
  NoInternetConnectionPopUp::Show.Fire();
  step();
  ASSERT_TRUE(popUp->IsShown());
  // No tap is fed this time, so only the bot can have closed the popup.
  stepSeconds(1.2f);  // a player's moment, at most a second
  EXPECT_FALSE(popUp->IsShown());
}

}  // namespace
}  // namespace UI
