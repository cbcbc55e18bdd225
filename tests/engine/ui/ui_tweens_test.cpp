/*
 * Runs tweens on images, opacity groups and rect transforms and compares their values halfway and
 * at the end. Each tween starts from the element's current value, and the world is stepped by a
 * fixed time so that the expected numbers can be worked out by hand. Linear easing is set wherever
 * a halfway value is checked.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tween_system.h"
#include "engine/ui/opacity_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zk::ui {
namespace {

class UiTweens : public UiFixture {
 protected:
  // 1/64 is exact in binary, so adding up frames brings no rounding error: 0.25 s is 16 steps and
  // 0.5 s is 32.
  static constexpr float kDt = 1.0f / 64.0f;
  // Adding 0.5 before the cast rounds to the nearest whole number of steps.
  void seconds(float s) { step(int(s / kDt + 0.5f), kDt); }
};

TEST_F(UiTweens, ColourAlphaAndFill) {
  Image& img = image("flash", {540, 960}, {100, 100});
  img.setColor({0.2f, 0.4f, 0.6f, 0});
  fadeTo(img, 1, 0.5f).setEase(tween::Ease::Linear);
  seconds(0.25f);
  EXPECT_NEAR(img.alpha(), 0.5f, 1e-4f);
  img.setColor({1, 0, 0, img.alpha()});  // a colour change meanwhile is kept
  seconds(0.25f);
  EXPECT_EQ(img.color(), (Color{1, 0, 0, 1}));

  colorTo(img, {0, 1, 0, 0.5f}, 0.5f).setEase(tween::Ease::Linear);
  fillAmountTo(img, 0.25f, 0.5f).setEase(tween::Ease::Linear);
  // Halfway, green is between 0 and 1, alpha between 1 and 0.5 (0.75), and the fill between 1 and
  // 0.25 (0.625).
  seconds(0.25f);
  EXPECT_NEAR(img.color().g, 0.5f, 1e-4f);
  EXPECT_NEAR(img.color().a, 0.75f, 1e-4f);
  EXPECT_NEAR(img.fillAmount(), 0.625f, 1e-4f);

  auto* group = img.gameObject()->addComponent<OpacityGroup>();
  fadeTo(*group, 0, 0.5f);
  seconds(0.5f);
  EXPECT_EQ(group->alpha(), 0);
}

TEST_F(UiTweens, RectPositionSizeScaleAndRotation) {
  RectTransform& rt = element("panel", {540, 960}, {200, 100});
  // X and y are driven by separate tweens on one position, so each must write its own axis and
  // leave the other's progress alone: halfway they stand at 640 and 1060.
  anchorPosYTo(rt, 1160, 0.5f).setEase(tween::Ease::Linear);
  anchorPosXTo(rt, 740, 0.5f).setEase(tween::Ease::Linear);
  sizeDeltaTo(rt, {400, 300}, 0.5f).setEase(tween::Ease::Linear);
  scaleTo(rt, 1.2f, 0.5f).setEase(tween::Ease::Linear);
  seconds(0.25f);
  EXPECT_NEAR(rt.anchoredPosition().x, 640, 1e-3f);
  EXPECT_NEAR(rt.anchoredPosition().y, 1060, 1e-3f);
  EXPECT_NEAR(rt.sizeDelta().x, 300, 1e-3f);
  EXPECT_NEAR(rt.localScale().z, 1.1f, 1e-4f);
  seconds(0.25f);
  EXPECT_EQ(rt.anchoredPosition(), (Vector2{740, 1160}));
  anchorPosTo(rt, {0, 0}, 0.5f);
  seconds(0.5f);
  EXPECT_EQ(rt.anchoredPosition(), (Vector2{0, 0}));

  // From 350 to 10 turns the short way, through 0, counter-clockwise.
  rt.setLocalRotationZ(350);
  rotateZTo(rt, 10, 0.5f).setEase(tween::Ease::Linear);
  seconds(0.25f);
  // The angle may read as 0 or 360 at this point; the remainder brings both to about 0.
  EXPECT_NEAR(std::remainder(rt.localRotationZ(), 360.0f), 0, 1e-3f);
  seconds(0.25f);
  EXPECT_NEAR(rt.localRotationZ(), 10, 1e-3f);

  // Bound to the object: destroying it ends its tweens quietly.
  anchorPosYTo(rt, 500, 1);
  auto& tweens = world().system<tween::TweenSystem>();
  EXPECT_TRUE(tweens.isTweening(rt.gameObject()));
  world().destroy(rt.gameObject());
  // Half of the tween's second has passed, so it would still be alive had destroying the object
  // not ended it.
  seconds(0.5f);
  EXPECT_EQ(tweens.aliveCount(), 0);
}

}  // namespace
}  // namespace zk::ui
