/*
 * Checks how the menu's screens share the header, the shade and the tap zone while they open,
 * close and slide. Most steps are taps through the input path, followed by enough simulated time
 * for a slide to end or, on purpose, too little. Refusals are read from the log, and resting
 * places from the anchored y of a panel. The last two tests build a lone panel, to pin down what
 * happens when a show and a hide overlap.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/ui/cross_promo_banner.h"
#include "game/ui/header/header_screen.h"
#include "game/ui/screens/branding_screen.h"
#include "game/ui/screens/gui_manager.h"
#include "game/ui/screens/optimize_panel.h"
#include "game/ui/screens/panel_bg.h"
#include "game/ui/screens/panel_screens.h"
#include "game/ui/settings/settings_screen.h"
#include "tests/game/ui/screens/menu_fixture.h"

namespace UI {
namespace {

using testing::kCharacterButton;
using testing::kSettingsButton;
using testing::kSkinsButton;

class MenuProtocolTest : public testing::MenuFixture {
 protected:
  GUIManager& gui() { return *GUIManager::Instance(); }
  // Steps until the header starts to slide, for at most 120 steps. The result tells the caller
  // whether it did, so a header that never moves fails an assertion instead of hanging the test.
  bool stepUntilHeaderMoves() {
    for (int i = 0; i < 120 && !gui().HeaderScreen->IsMoving(); i++) step();
    return gui().HeaderScreen->IsMoving();
  }
};

TEST_F(MenuProtocolTest, SettingsPressedThreeTimesWithinASlideOpensClosesAndRefusesTheThird) {
  SettingsScreen* settings = gui().SettingsScreen;
  press(kSettingsButton);
  EXPECT_TRUE(settings->ActiveNow);
  press(kSettingsButton);
  EXPECT_FALSE(settings->ActiveNow) << "closing is never refused";
  // The closing slide from the second press is still running here, so this opening is refused and
  // logged, once.
  press(kSettingsButton);
  EXPECT_FALSE(settings->ActiveNow);
  EXPECT_EQ(logs_.count("Settings screen is moving right now."), 1u);
  stepSeconds(0.3f);
  press(kSettingsButton);
  EXPECT_TRUE(settings->ActiveNow) << "once the slide is over it opens again";
}

TEST_F(MenuProtocolTest, SkinsAreRefusedWhileTheHeaderSlidesBackAfterTheCharacterScreen) {
  press(kCharacterButton);
  ASSERT_TRUE(gui().CharacterScreen->ActiveNow);
  stepSeconds(0.5f);
  press("Screens/CharacterScreen/Panel/Content/TitleStrip/CloseButton");
  ASSERT_FALSE(gui().CharacterScreen->ActiveNow);
  // The fader covers the screen first; then the header slides back in.
  ASSERT_TRUE(stepUntilHeaderMoves());
  // Show is called directly, so the refusal comes from the screen itself and does not depend on a
  // tap hitting a button that is on the move.
  gui().SkinsScreen->Show();
  EXPECT_FALSE(gui().SkinsScreen->ActiveNow);
  EXPECT_EQ(logs_.count("Header screen is moving right now."), 1u);
  stepSeconds(0.5f);
  press(kSkinsButton);
  EXPECT_TRUE(gui().SkinsScreen->ActiveNow);
}

TEST_F(MenuProtocolTest, EachPanelShadesTheMenuAndTakesItsTapZoneWhileOpen) {
  struct Case {
    const char* button;
    const char* close;
    bool headerStays;
  };
  // Settings is closed by the button that opened it, so the header has to stay at its target
  // position. The other two panels have their own close button and send the header to its source
  // position.
  const Case cases[] = {
      {kSettingsButton, kSettingsButton, true},
      {kSkinsButton, "Screens/SkinsScreen/Panel/Content/TitleStrip/CloseButton", false},
      {kCharacterButton, "Screens/CharacterScreen/Panel/Content/TitleStrip/CloseButton", false},
  };
  HeaderScreen* header = gui().HeaderScreen;
  auto* headerPanel = header->_panelBG;
  std::vector<bool> panelStates;
  // The callback writes to the local vector by reference, so the subscription has to be disposed
  // before the test returns.
  auto sub = CrossPromoBanner::PanelState.Subscribe([&](const bool& open) { panelStates.push_back(open); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    panelStates.clear();
    press(c.button);
    stepSeconds(0.5f);
    EXPECT_FALSE(menu.menu->TapZoneActive());
    EXPECT_EQ(hitAt({540, 960}), "Shade") << "the shade takes the press meant for the tap zone";
    EXPECT_FALSE(header->ButtonsShown());
    float y = header->gameObject()->transformAs<zk::ui::RectTransform>()->anchoredPosition().y;
    EXPECT_EQ(y, c.headerStays ? headerPanel->targetPosY : headerPanel->sourcePosY);
    press(c.close);
    stepSeconds(1.0f);
    EXPECT_TRUE(menu.menu->TapZoneActive());
    EXPECT_TRUE(header->ButtonsShown());
    EXPECT_EQ(header->gameObject()->transformAs<zk::ui::RectTransform>()->anchoredPosition().y,
              headerPanel->targetPosY);
    EXPECT_EQ(hitAt({540, 960}), "TapZone");
    // Exactly one open and one close signal for each panel; a repeated signal would fail here too.
    EXPECT_EQ(panelStates, (std::vector<bool>{true, false}));
  }
  sub.dispose();
}

// A slide reversed before it ends must rest where the new slide goes, not where the abandoned one went.
TEST_F(MenuProtocolTest, ASlideStopsThePreviousOne) {
  auto* rt = zk::ui::createUiObject(world(), "Panel", &menu.canvas->transform());
  auto* panel = rt->gameObject()->addComponent<PanelBG>();
  panel->sourcePosY = -500;
  panel->targetPosY = 0;
  panel->moveDurationIn = 1.0f;
  panel->moveDurationOut = 0.1f;
  rt->setAnchoredPositionY(-500);
  panel->Show();
  stepSeconds(0.05f);
  panel->Hide();
  // The wait outlasts both durations, 1.0 and 0.1. Had the first slide gone on running, it would
  // have carried the panel to 0 by now.
  stepSeconds(1.5f);
  EXPECT_EQ(rt->anchoredPosition().y, -500);
  EXPECT_FALSE(panel->IsMoving());
}

// A panel reopened within the closing slide keeps its content.
TEST_F(MenuProtocolTest, AShowCancelsAPendingHide) {
  zk::GameObject* content = make("Content");
  auto* optimize = make("Optimize")->addComponent<OptimizePanel>();
  optimize->_objectListToDisable.push_back(content);
  optimize->HideAll();
  stepSeconds(0.1f);
  // HideAll works with a delay: after 0.1 seconds the content is still active, so the ShowAll
  // below comes while the hide is pending.
  EXPECT_TRUE(content->activeSelf());
  optimize->ShowAll();
  stepSeconds(0.5f);
  EXPECT_TRUE(content->activeSelf());
  // The same hide, left alone this time, does switch the content off within 0.3 seconds. This
  // proves that the wait of 0.5 above was long enough to catch a hide that had not been cancelled.
  optimize->HideAll();
  stepSeconds(0.3f);
  EXPECT_FALSE(content->activeSelf());
}

}  // namespace
}  // namespace UI
