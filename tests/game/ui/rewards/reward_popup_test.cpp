/*
 * Presses the reward popup's two buttons and follows the reward into the profile's soft currency,
 * the fader and the hand-over. A reward goes in through Init and Show; a plain collection is
 * granted after a pause of about a second, while the video button first waits for the ad manager's
 * watched event. The fader then covers the screen and the popup reports the hand-over once. The ad
 * events are static and carry no owner, so several tests fire them when the popup is not waiting
 * and expect no payment. Gains are measured against a balance noted beforehand, since grants stay
 * in the profile.
 */
#include "game/ui/rewards/reward_popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/animated_element.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/ads/admob_manager.h"
#include "game/rewards/reward_system.h"
#include "game/ui/rewards/reward_popup_layout.h"
#include "game/ui/screens/fader.h"
#include "game/ui/screens/gui_manager.h"
#include "tests/game/ui/screens/menu_fixture.h"
#include "tests/support/shipped_settings.h"

namespace UI {
namespace {

using PlayerControl::PlayerProfile;
using Rewards::RewardSystem;

constexpr const char* kCollect = "RewardPopup/Root/Panel/CollectButton";
constexpr const char* kCollectWithVideo = "RewardPopup/Root/Panel/CollectWithVideoButton";

// The popup on the main menu's canvas, shown with a reward as the end of a run shows it.
class RewardPopupTest : public testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    make("AdmobManager")->addComponent<AdmobManager>();
    popup = buildRewardPopup(menu, {});
    // Counts hand-overs rather than noting that one happened, so a repeat would show.
    popup->OnFadeInByCollectBtnFinish.addListener([this] { handedOver++; });
    step();
    setVideo(true);
    start = PlayerProfile::SoftCurrency();
  }
  void setVideo(bool available) {
    KovixSDK::Kovix::Instance()->DispatchCallback(available ? "AdAvailable" : "AdNotAvailable", "RewardVideo");
    step();
  }
  void showWith(int64_t reward) {
    popup->Init(123.4f, reward);
    popup->Show();
    step();
  }
  std::string label(const std::string& path) { return object(path)->getComponent<zk::ui::Label>()->text(); }
  int64_t gained() const { return PlayerProfile::SoftCurrency() - start; }
  // Fires the same event a video watched for any other purpose would fire; whether it pays depends
  // on the popup waiting for one.
  void watched() {
    AdmobManager::RewardedVideoWatched.Fire();
    step();
  }
  void dismissed() {
    AdmobManager::RewardedVideoClosed.Fire();
    step();
  }

  zk::testing::ShippedSettings settings;  // assigned before the menu is built
  RewardPopup* popup = nullptr;
  int handedOver = 0;
  int64_t start = 0;
};

TEST_F(RewardPopupTest, ShowsTheRewardAndItsTruncatedMultipleAndGrantsTheOneCollected) {
  settings.local("multiplierPerAds").FloatValue = 2.5f;
  settings.local("doubleMultiplierPerAds").FloatValue = 0;
  struct Case {
    const char* button;
    int64_t reward;
    int64_t granted;
  } const cases[] = {
      {kCollect, 7, 7},
      {kCollectWithVideo, 7, 17},  // 17.5 truncated
      {kCollectWithVideo, 3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.reward));
    // Earlier cases leave their grants in the profile, so each one measures from its own start.
    start = PlayerProfile::SoftCurrency();
    showWith(c.reward);
    EXPECT_EQ(label("RewardPopup/Root/Panel/Reward"), "$" + std::to_string(c.reward));
    EXPECT_EQ(label(std::string(kCollectWithVideo) + "/Amount"), c.reward == 7 ? "$17" : "$7");
    EXPECT_EQ(label(std::string(kCollectWithVideo) + "/Multiplier/Text"), "x2.5");
    press(c.button);
    // Compares pointers, not text. That works because the table's entries are copies of these same
    // constants.
    if (c.button == kCollectWithVideo) watched();
    stepSeconds(2);
    EXPECT_EQ(gained(), c.granted);
    EXPECT_EQ(popup->GrantedSoftCurrency(), c.granted);
    EXPECT_FALSE(popup->IsShown());
  }
}

TEST_F(RewardPopupTest, ACollectionGrantsOnceHoweverOftenItIsPressed) {
  settings.local("doubleMultiplierPerAds").FloatValue = 0;  // every video doubles
  struct Case {
    const char* what;
    // The commas run the presses in order, with no settling time between them beyond what the
    // helpers step themselves.
    std::function<void()> presses;
    int64_t granted;
  } const cases[] = {
      {"collect twice", [&] { press(kCollect), press(kCollect); }, 10},
      {"collect, then the video button", [&] { press(kCollect), popup->OnCollectBtnWithAds(), watched(); }, 10},
      {"a video watched twice", [&] { press(kCollectWithVideo), watched(), watched(); }, 20},
      {"the video, then collect", [&] { press(kCollectWithVideo), watched(), popup->OnCollectBtn(); }, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setVideo(true);
    start = PlayerProfile::SoftCurrency();
    showWith(10);
    c.presses();
    stepSeconds(2);
    // Called directly because the popup is hidden by now; the handler itself has to refuse.
    popup->OnCollectBtn();  // after the hand-over, too
    stepSeconds(2);
    EXPECT_EQ(gained(), c.granted);
  }
}

TEST_F(RewardPopupTest, ADismissedVideoPaysNothingNowOrWhenAnotherVideoIsWatchedLater) {
  showWith(10);
  press(kCollectWithVideo);
  EXPECT_TRUE(popup->WaitingForVideo());
  dismissed();
  stepSeconds(2);
  EXPECT_EQ(gained(), 0);
  EXPECT_TRUE(popup->IsShown()) << "the popup stays for another try";
  EXPECT_FALSE(popup->WaitingForVideo());
  watched();  // a video watched for something else
  stepSeconds(2);
  EXPECT_EQ(gained(), 0);
  EXPECT_EQ(handedOver, 0);
  // The counter follows collections, not watched events: the video just watched belonged to
  // nothing here, so it stays at 0.
  EXPECT_EQ(RewardSystem::TotalVideosWatched(), 0);
  // A second try pays as usual.
  press(kCollectWithVideo);
  watched();
  stepSeconds(2);
  // Nothing was gained before this try, so the whole 20 is its 10 doubled.
  EXPECT_EQ(gained(), 20);
}

TEST_F(RewardPopupTest, AVideoStillPendingWhenTheRewardIsCollectedPlainlyPaysNoLaterPopup) {
  showWith(10);
  press(kCollectWithVideo);  // the video neither ends nor is closed
  // Collecting plainly has to end the wait for the video as well; a wait left over would make the
  // next popup's 30 pay out when that video finishes.
  popup->OnCollectBtn();
  stepSeconds(2);
  EXPECT_EQ(gained(), 10);
  showWith(30);  // the next run's popup
  watched();
  stepSeconds(2);
  EXPECT_EQ(gained(), 10) << "nobody asked for a video for this one";
  EXPECT_TRUE(popup->IsShown());
}

TEST_F(RewardPopupTest, TheFaderHandsOverOnceWhenItHasCoveredTheScreen) {
  Fader* fader = GUIManager::Instance()->Faders.UnderUIFader;
  showWith(10);
  press(kCollect);
  // The marks are 0.9 s, 1.1 s and 1.6 s after the press: nothing yet, then the grant, then the
  // hand-over. They bracket the delays without fixing their exact length.
  stepSeconds(0.9f);
  EXPECT_EQ(gained(), 0) << "the grant waits for the pause after the press";
  EXPECT_FALSE(fader->gameObject()->getComponent<zk::ui::AnimatedElement>()->isShown());
  stepSeconds(0.2f);
  EXPECT_EQ(gained(), 10);
  EXPECT_EQ(handedOver, 0) << "not before the fader has covered the screen";
  stepSeconds(0.5f);
  EXPECT_EQ(handedOver, 1);
  // The fader shown again by anything else says nothing more.
  fader->Show();
  stepSeconds(1);
  EXPECT_EQ(handedOver, 1);
  EXPECT_EQ(RewardSystem::TotalVideosWatched(), 1) << "a plain collection moves the cycle on";
}

TEST_F(RewardPopupTest, TheMultiplierBadgeGreysOutWithTheVideoButton) {
  showWith(10);
  auto* video = object(kCollectWithVideo)->getComponent<zk::ui::Button>();
  auto* badge = object(std::string(kCollectWithVideo) + "/Multiplier")->getComponent<zk::ui::Button>();
  // Goes off, on and off again, so the badge is seen to follow in both directions.
  for (bool on : {false, true, false}) {
    video->setInteractable(on);
    step();
    EXPECT_EQ(badge->interactable(), on);
  }
}

}  // namespace
}  // namespace UI
