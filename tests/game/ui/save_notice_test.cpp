/*
 * Opens the save notice over a real main menu and checks which of the two receives a tap and when
 * the notice goes away. Taps are fed through the world's input, so they pass through the same hit
 * testing as a player's. A listener on the tap zone counts those that reach the menu. The notice
 * ends by a tap on itself or by its own timer.
 */
#include "game/ui/save_notice.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/button.h"
#include "game/ui/main_menu_layout.h"
#include "game/ui/screens/branding_screen.h"
#include "tests/support/world_fixture.h"

namespace UI {
namespace {

// Counts the presses that reach the main menu's tap zone (where runs start).
struct GameTapProbe {
  int taps = 0;
};

class SaveNoticeTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    world().beginBatch();
    MainMenuWidgets menu = createMainMenu(world(), {});
    world().endBatch();
    menu.menu->_tapZone->getComponent<zk::ui::Button>()->onPress.addListener([this] { probe->taps++; });
    notice = createSaveNotice(world(), "Your saved progress could not be read.");
    step();
  }
  // Takes fractions of the screen, so the positions hold at any resolution.
  void tap(float x, float y) {
    world().input().feedTap({x * world().screenWidth(), y * world().screenHeight()});
    step();
  }
  // The reference is tested before it is used, as it may be empty once the notice has gone.
  bool open() { return notice && notice->isOpen() && world().find(SaveNotice::kObjectName); }

  zk::Ref<SaveNotice> notice;
  std::unique_ptr<GameTapProbe> probe = std::make_unique<GameTapProbe>();
};

TEST_F(SaveNoticeTest, TapsAwayFromItReachTheGameAndATapOnItOnlyClosesIt) {
  ASSERT_TRUE(open());
  EXPECT_EQ(notice->_text->text(), "Your saved progress could not be read.");
  // Where runs are started (the middle, where the autoplay bot taps), the hint and the title.
  int taps = 0;
  for (float y : {0.5f, 0.3f, 0.72f, 0.8f}) {
    tap(0.5f, y);
    EXPECT_EQ(probe->taps, ++taps) << "a tap at " << y << " of the height is the tap zone's";
    EXPECT_TRUE(open());
  }
  tap(0.5f, 0.93f);
  EXPECT_EQ(probe->taps, taps) << "the tap that closes the notice starts nothing";
  step();
  EXPECT_FALSE(open());
}

TEST_F(SaveNoticeTest, ClosesAfterFiveSecondsOfRealTimeAlsoWhileTheGameIsPaused) {
  // With game time stopped, a timer on scaled time would never run out.
  world().time().timeScale = 0;
  // 4.9 x 60 = 294 frames stay short of five seconds; the 12 that follow make 306, or 5.1 s.
  step(int(4.9f * 60));
  EXPECT_TRUE(open());
  step(12);
  EXPECT_FALSE(open());
}

}  // namespace
}  // namespace UI
