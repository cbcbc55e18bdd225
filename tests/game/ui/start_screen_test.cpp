/*
 * Checks the start screen's best-distance text, first as a plain function of the metres and then
 * on a live screen that is hidden and shown again.
 */
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/ui/start_screen.h"
#include "tests/support/world_fixture.h"

namespace {

using UI::StartScreen;

TEST(StartScreenText, BestDistanceIsShownOnceThereIsOne) {
  struct Case {
    int64_t metres;
    const char* text;
  };
  for (Case c : {Case{0, ""}, Case{-3, ""}, Case{1, "best 1 m"}, Case{12345, "best 12345 m"}})
    EXPECT_EQ(StartScreen::BestDistanceText(c.metres), c.text) << c.metres;
}

class StartScreenTest : public zk::testing::WorldFixture {};

TEST_F(StartScreenTest, ZoneFollowsTheMenuAndTheBestDistanceIsReadWhenShown) {
  int64_t best = 0;
  StartScreen* s = UI::createStartScreen(world());
  // The screen asks this callback for the distance, so changing the local variable is enough to
  // change the answer.
  s->BestDistance = [&] { return best; };
  step();
  EXPECT_TRUE(s->shown());
  EXPECT_FALSE(s->_bestDistanceText->gameObject()->activeSelf());
  s->SetShown(false);
  EXPECT_FALSE(s->shown());
  best = 250;
  // Showing the screen reads the new best at once, with no step in between.
  s->SetShown(true);
  EXPECT_TRUE(s->shown());
  EXPECT_TRUE(s->_bestDistanceText->gameObject()->activeSelf());
  EXPECT_EQ(s->_bestDistanceText->text(), "best 250 m");
}

}  // namespace
