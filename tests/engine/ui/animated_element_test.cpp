#include "engine/ui/animated_element.h"

#include "engine/ui/opacity_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zk::ui {
namespace {

class AnimatedElementTest : public UiFixture {
 protected:
  static constexpr float kDt = 1.0f / 64.0f;  // exact in binary: 0.25 s is 16 frames
  void SetUp() override {
    UiFixture::SetUp();
    Button& b = button("popup", {540, 960}, {400, 300});
    btn = &b;
    el = b.gameObject()->addComponent<AnimatedElement>();
    group = el->getComponent<OpacityGroup>();
    el->showMotion = {0.25f, 0, true, true, 0.5f, true, {0, -200}, tween::Ease::Linear};
    el->hideMotion = {0.25f, 0, true, false, 1, false, {}, tween::Ease::Linear};
    el->onShowFinished.addListener([this] { log.push_back("shown"); });
    el->onHideFinished.addListener([this] { log.push_back("hidden"); });
  }
  void frames(int n) { step(n, kDt); }

  Button* btn = nullptr;
  AnimatedElement* el = nullptr;
  OpacityGroup* group = nullptr;
  std::vector<std::string> log;
};

TEST_F(AnimatedElementTest, HideThenShowWithFinishEvents) {
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(el->isShown());
  el->hide();
  EXPECT_FALSE(el->isShown());
  EXPECT_TRUE(el->isAnimating());
  EXPECT_FALSE(ui().raycast(pixels({540, 960})));  // lets the pointer through from the start of the hide
  frames(8);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
  frames(8);
  EXPECT_EQ(log, (std::vector<std::string>{"hidden"}));
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_FALSE(el->isAnimating());

  // Show: slides up from 200 below and grows from half size, on real time even with the game paused.
  world().time().timeScale = 0;
  el->show();
  EXPECT_TRUE(ui().raycast(pixels({540, 960 - 200})));
  frames(8);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(btn->rectTransform()->anchoredPosition().y, 960 - 100, 1e-3f);
  EXPECT_NEAR(btn->rectTransform()->uniformScale(), 0.75f, 1e-4f);
  frames(8);
  EXPECT_EQ(log, (std::vector<std::string>{"hidden", "shown"}));
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_NEAR(btn->rectTransform()->anchoredPosition().y, 960, 1e-4f);
  EXPECT_EQ(btn->rectTransform()->uniformScale(), 1);

  // Asking again for the state it is in reports at once.
  el->show();
  EXPECT_EQ(log.back(), "shown");
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(AnimatedElementTest, ReversedMidwayStartsFromWhereItIs) {
  el->hide();
  frames(8);  // alpha 0.5
  el->show();
  frames(1);
  EXPECT_GT(group->alpha(), 0.5f);
  EXPECT_LT(group->alpha(), 0.6f);
  frames(16);
  EXPECT_EQ(log, (std::vector<std::string>{"shown"}));  // the interrupted hide never finished
  EXPECT_EQ(group->alpha(), 1);
}

TEST_F(AnimatedElementTest, InstantAndDeactivating) {
  el->deactivateWhenHidden = true;
  el->hide(false);
  EXPECT_EQ(log, (std::vector<std::string>{"hidden"}));
  EXPECT_FALSE(btn->gameObject()->activeSelf());
  el->show();
  EXPECT_TRUE(btn->gameObject()->activeSelf());
  frames(16);
  EXPECT_EQ(log.back(), "shown");

  // Destroyed mid-motion: no event afterwards, nothing left running.
  el->hide();
  world().destroy(btn->gameObject());
  frames(20);
  EXPECT_EQ(log.back(), "shown");
}

TEST_F(UiFixture, ElementStartingHidden) {
  image("badge", {100, 100}, {50, 50});
  // Designer values are set before the creation hooks run: build inside a batch, as a scene does.
  world().beginBatch();
  Image& other = image("hint", {300, 100}, {50, 50});
  auto* hint = other.gameObject()->addComponent<AnimatedElement>();
  hint->startHidden = true;
  world().endBatch();
  EXPECT_FALSE(hint->isShown());
  EXPECT_EQ(hint->getComponent<OpacityGroup>()->alpha(), 0);
  EXPECT_FALSE(ui().raycast(pixels({300, 100})));
  EXPECT_TRUE(ui().raycast(pixels({100, 100})));
}

}  // namespace
}  // namespace zk::ui
