/*
 * Checks the widgets of the menu header against the menu that the fixture builds. Each test
 * changes an input, such as a bar value, a rect width or a profile balance, and then reads back
 * the resulting position, text or scale. The pointer test builds its own object and calls it
 * directly. The others go through the real menu, so they step the world until layout and signals
 * have caught up before reading.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/profile/player_profile.h"
#include "game/ui/header/aspect_ratio.h"
#include "game/ui/header/currency.h"
#include "game/ui/header/header_screen.h"
#include "game/ui/header/pointer.h"
#include "game/ui/progress_bar.h"
#include "tests/game/ui/screens/menu_fixture.h"

namespace UI {
namespace {

using PlayerControl::PlayerProfile;

class HeaderWidgetsTest : public testing::MenuFixture {};

TEST_F(HeaderWidgetsTest, PointerFollowsItsShareOfTheBarAndRewritesItsLabelOnlyForNewMetres) {
  auto* rt = zk::ui::createUiObject(world(), "Pointer", &menu.canvas->transform());
  auto* label = zk::ui::createUiObject(world(), "Label", rt)->gameObject()->addComponent<zk::ui::Label>();
  auto* p = rt->gameObject()->addComponent<Pointer>();
  p->textObject = label;
  // Follow may move only x. The y of 33 set here has to survive each call below, while the x of -7
  // is overwritten.
  rt->setAnchoredPosition({-7, 33});
  struct Case {
    float value;
    float x;            // anchored x after (width 800, 0..400)
    const char* label;  // the label after; "kept" marks a label left alone
  };
  // The order matters, since the label is rewritten only when the whole metres differ from the
  // last call. 100.9 moves the pointer to 100.9 / 400 * 800 = 201.8 but is still 100 metres, so
  // the text stays. 650 stops at the bar's end, 800, though the label tells the real value. Below
  // zero the position is not clamped, and -2.5 is cut towards zero, to -2.
  const Case cases[] = {
      {100, 200, "100M"}, {100.9f, 201.8f, "kept"}, {400, 800, "400M"}, {650, 800, "650M"},
      {-2.5f, -5, "-2M"}, {0, 0, "0M"},
  };
  for (const Case& c : cases) {
    // Overwriting the text shows whether Follow wrote it, even where the new text would equal the
    // old one.
    label->setText("kept");
    p->Follow(800, c.value, 0, 400);
    EXPECT_NEAR(rt->anchoredPosition().x, c.x, 1e-3) << c.value;
    EXPECT_EQ(rt->anchoredPosition().y, 33) << c.value;
    EXPECT_EQ(label->text(), c.label) << c.value;
  }
}

TEST_F(HeaderWidgetsTest, BarPlacesItsPointersAgainWhenItsWidthChangesByMoreThanHalfAUnit) {
  ProgressBar* bar = menu.progressBar;
  auto* watcher = bar->gameObject()->addComponent<AspectRatio>();
  bar->SetMaxValue(400);
  bar->SetCurrentValue(200);
  auto x = [&] { return bar->currentPointer->gameObject()->transformAs<zk::ui::RectTransform>()->anchoredPosition().x; };
  ASSERT_NEAR(x(), 400, 1e-3);  // half of 800
  EXPECT_NEAR(bar->image->fillAmount(), 0.5f, 1e-6);
  auto* barRect = bar->gameObject()->transformAs<zk::ui::RectTransform>();
  struct Case {
    float width, pointerX;
  };
  // The widths run in order, each compared with the last width acted on. 800.5 is only half a unit
  // from 800, so nothing moves. 801 is a full unit from 800, which still counts as the last width,
  // and the pointer goes to 400.5. 700.4 is again too close to 700.
  for (Case c : {Case{800.5f, 400}, Case{801, 400.5f}, Case{700, 350}, Case{700.4f, 350}}) {
    barRect->setSizeDelta({c.width, 30});
    step();
    EXPECT_NEAR(x(), c.pointerX, 1e-3) << c.width;
  }
  // The ignored 700.4 is not stored either, so small changes add up until they pass the threshold.
  EXPECT_NEAR(watcher->_width, 700, 1e-3);
}

TEST_F(HeaderWidgetsTest, ACreditShowsWhenItsPopEndsAndSpendingShowsAtOnce) {
  Currency* coins = menu.softCounter;
  Currency* gems = menu.hardCounter;
  auto shown = [](Currency* c) { return c->textObject->text(); };
  const std::string start = std::to_string(PlayerProfile::SoftCurrency());
  EXPECT_EQ(shown(coins), start);
  ASSERT_TRUE(PlayerProfile::AddSoftCurrency(250));
  const std::string credited = std::to_string(PlayerProfile::SoftCurrency());
  step(2);  // the credit's signals are delivered
  EXPECT_EQ(shown(coins), start) << "the new amount waits for the pop";
  EXPECT_GT(coins->gameObject()->transform().localScale().x, 1.0f);
  stepSeconds(0.5f);
  EXPECT_EQ(shown(coins), credited);
  EXPECT_EQ(coins->gameObject()->transform().localScale().x, 1.0f);

  ASSERT_TRUE(PlayerProfile::AddSoftCurrency(-100));
  step(2);
  EXPECT_EQ(shown(coins), std::to_string(PlayerProfile::SoftCurrency()));
  EXPECT_EQ(coins->gameObject()->transform().localScale().x, 1.0f) << "no pop for spending";

  // Unlike the soft counter, the hard counter has its credit on show after two steps, with no wait
  // for a pop.
  ASSERT_TRUE(PlayerProfile::AddHardCurrency(7));
  step(2);
  EXPECT_EQ(shown(gems), std::to_string(PlayerProfile::HardCurrency()));
}

TEST_F(HeaderWidgetsTest, TheUnlockLabelFollowsTheBarsMaximum) {
  // One maximum feeds two labels: the header adds the unit, the bar's own text is the bare number.
  menu.progressBar->SetMaxValue(950);
  step();
  EXPECT_EQ(menu.header->UnlockScore(), 950);
  EXPECT_EQ(menu.header->unlockScoreText->text(), "950m");
  EXPECT_EQ(menu.progressBar->maxValueText->text(), "950");
}

}  // namespace
}  // namespace UI
