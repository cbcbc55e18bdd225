#include "engine/ui/opacity_group.h"
#include "engine/ui/scroll_area.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zk::ui {
namespace {

using HitTest = UiFixture;

const char* nameOf(UiHit h) { return h ? h.graphic->gameObject()->name().c_str() : "none"; }

// Later siblings and children draw over earlier ones, so they are hit first; what lets the pointer through
// (not a raycast target, disabled, inactive, under a group that does not block) is skipped.
TEST_F(HitTest, TopMostTargetInDrawOrder) {
  Image& back = image("back", {540, 960}, {600, 600});
  Image& front = image("front", {540, 960}, {200, 200});
  Image& child = image("child", {100, 0}, {100, 100}, back.rectTransform());  // drawn before `front`
  (void)child;

  struct Case {
    const char* what;
    std::function<void()> change;
    Vector2 at;
    const char* expected;
  } cases[] = {
      {"front covers back", [] {}, {540, 960}, "front"},
      {"outside front", [] {}, {400, 960}, "back"},
      {"child of back", [] {}, {620, 960}, "front"},  // front overlaps the child's left part
      {"child's right part", [] {}, {680, 960}, "child"},
      {"front not a target", [&] { front.setRaycastTarget(false); }, {540, 960}, "back"},
      {"front disabled",
       [&] {
         front.setRaycastTarget(true);
         front.setEnabled(false);
       },
       {540, 960},
       "back"},
      {"front inactive",
       [&] {
         front.setEnabled(true);
         front.gameObject()->setActive(false);
       },
       {540, 960},
       "back"},
      {"nothing there", [] {}, {100, 100}, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_STREQ(nameOf(ui().raycast(pixels(c.at))), c.expected);
  }
  front.gameObject()->setActive(true);
  auto all = ui().raycastAll(pixels({540, 960}));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], &front);
  EXPECT_EQ(all[1], &back);
}

TEST_F(HitTest, RingHoleMissesWithAlphaThreshold) {
  Image& below = image("below", {540, 960}, {800, 800});
  Image& ring = image("ring", {540, 960}, {400, 400});
  ring.setSprite(sprites::kRing);  // hole of 0.7 of the radius: 140 units
  (void)below;
  struct Case {
    float threshold;
    Vector2 at;
    const char* expected;
  } cases[] = {
      {0, {540, 960}, "ring"},       // no threshold: the whole rect catches the pointer
      {0.5f, {540, 960}, "below"},   // the hole
      {0.5f, {540, 1130}, "ring"},   // on the band (radius 170)
      {0.5f, {720, 1140}, "below"},  // the rect's corner, outside the disc
      {0.5f, {540, 1095}, "below"},  // just inside the hole (radius 135)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.threshold << " at " << c.at.x << "," << c.at.y);
    ring.setAlphaHitThreshold(c.threshold);
    EXPECT_STREQ(nameOf(ui().raycast(pixels(c.at))), c.expected);
  }
  // A filled ring is hittable only where it is drawn: the right half of a half fill from the top.
  ring.setAlphaHitThreshold(0.5f);
  ring.setType(ImageType::Filled);
  ring.setFillOrigin(Origin360::Top);
  ring.setFillClockwise(true);
  ring.setFillAmount(0.5f);
  EXPECT_STREQ(nameOf(ui().raycast(pixels({710, 960}))), "ring");
  EXPECT_STREQ(nameOf(ui().raycast(pixels({370, 960}))), "below");
}

TEST_F(HitTest, RotatedAndScaledElements) {
  Image& bar = image("bar", {540, 960}, {400, 40});
  EXPECT_TRUE(ui().raycast(pixels({700, 960})));
  EXPECT_FALSE(ui().raycast(pixels({540, 1100})));
  bar.rectTransform()->setLocalRotationZ(90);
  EXPECT_FALSE(ui().raycast(pixels({700, 960})));
  EXPECT_TRUE(ui().raycast(pixels({540, 1100})));
  bar.rectTransform()->setLocalScale({0, 0, 1});  // degenerate: never hit
  EXPECT_FALSE(ui().raycast(pixels({540, 960})));
}

TEST_F(HitTest, GroupsClipsAndCanvasOrder) {
  Image& panel = image("panel", {540, 960}, {400, 400});
  auto* group = panel.gameObject()->addComponent<OpacityGroup>();
  Image& inner = image("inner", {0, 0}, {100, 100}, panel.rectTransform());
  (void)inner;
  EXPECT_STREQ(nameOf(ui().raycast(pixels({540, 960}))), "inner");
  group->setBlocksRaycasts(false);
  EXPECT_STREQ(nameOf(ui().raycast(pixels({540, 960}))), "none");
  group->setBlocksRaycasts(true);

  // A scroll area clips what is inside it, for hits as for drawing.
  panel.gameObject()->addComponent<ScrollArea>();
  Image& outside = image("outside", {200, 0}, {100, 100}, panel.rectTransform());  // sticks out on the right
  EXPECT_STREQ(nameOf(ui().raycast(pixels({720, 960}))), "outside");
  EXPECT_STREQ(nameOf(ui().raycast(pixels({760, 960}))), "none");
  (void)outside;

  // A canvas with a higher sorting order is on top, whatever the creation order.
  Canvas* overlay = createCanvas(world(), "Overlay", 5);
  RectTransform* cover = createUiObject(world(), "cover", overlay->rectTransform());
  cover->stretchToParent();
  cover->gameObject()->addComponent<Image>();
  EXPECT_STREQ(nameOf(ui().raycast(pixels({540, 960}))), "cover");
  overlay->setSortingOrder(-1);
  EXPECT_STREQ(nameOf(ui().raycast(pixels({540, 960}))), "inner");
  overlay->setSortingOrder(5);
  overlay->setEnabled(false);
  EXPECT_STREQ(nameOf(ui().raycast(pixels({540, 960}))), "inner");
}

}  // namespace
}  // namespace zk::ui
