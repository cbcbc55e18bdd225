#include "game/ui/save_notice.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/ui/start_screen.h"
#include "tests/support/world_fixture.h"

namespace UI {
namespace {

// What the main menu sees of a tap: one that no UI element claimed.
struct GameTapProbe : zk::Component {
  int taps = 0;
  void update() override {
    if (world().input().pointerDown() && !world().input().pointerClaimedByUi()) taps++;
  }
};

class SaveNoticeTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    createStartScreen(world());
    notice = createSaveNotice(world(), "Your saved progress could not be read.");
    probe = make("Game")->addComponent<GameTapProbe>();
    step();
  }
  void tap(float x, float y) {
    world().input().feedTap({x * world().screenWidth(), y * world().screenHeight()});
    step();
  }
  bool open() { return notice && notice->isOpen() && world().find(SaveNotice::kObjectName); }

  zk::Ref<SaveNotice> notice;
  GameTapProbe* probe = nullptr;
};

TEST_F(SaveNoticeTest, TapsAwayFromItReachTheGameAndATapOnItOnlyClosesIt) {
  ASSERT_TRUE(open());
  EXPECT_EQ(notice->_text->text(), "Your saved progress could not be read.");
  // Where runs are started (the middle, where the autoplay bot taps), the hint and the title.
  int taps = 0;
  for (float y : {0.5f, 0.3f, 0.72f, 0.8f}) {
    tap(0.5f, y);
    EXPECT_EQ(probe->taps, ++taps) << "a tap at " << y << " of the height is the game's";
    EXPECT_TRUE(open());
  }
  tap(0.5f, 0.93f);
  EXPECT_EQ(probe->taps, taps) << "the tap that closes the notice starts nothing";
  step();
  EXPECT_FALSE(open());
}

TEST_F(SaveNoticeTest, ClosesAfterFiveSecondsOfRealTimeAlsoWhileTheGameIsPaused) {
  world().time().timeScale = 0;
  step(int(4.9f * 60));
  EXPECT_TRUE(open());
  step(12);
  EXPECT_FALSE(open());
}

}  // namespace
}  // namespace UI
