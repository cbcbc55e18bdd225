/*
 * Builds a small UI scene, steps a frame and checks what ui().drawList() returns: one list per
 * canvas in sorting order, each holding its visible graphics with canvas-space corners, combined
 * alpha, rotation, fill and text runs. The single test changes the same scene in stages, so later
 * expectations rest on objects made earlier. It reads the list again after adding a scroll area
 * and resizing the window, and once more after the label is destroyed.
 */
#include "engine/ui/draw_list.h"

#include "engine/ui/opacity_group.h"
#include "engine/ui/scroll_area.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zk::ui {
namespace {

using DrawListTest = UiFixture;

TEST_F(DrawListTest, CanvasesInOrderWithFinalGeometryAndColour) {
  Image& panel = image("panel", {540, 960}, {400, 400});
  panel.setSprite(sprites::kPanel);
  panel.setColor({1, 0, 0, 0.8f});
  auto* group = panel.gameObject()->addComponent<OpacityGroup>();
  group->setAlpha(0.5f);
  Image& dial = image("dial", {0, 0}, {200, 200}, panel.rectTransform());
  dial.setSprite(sprites::kRing);
  dial.setType(ImageType::Filled);
  dial.setFillOrigin(Origin360::Left);
  dial.setFillAmount(0.3f);
  dial.rectTransform()->setLocalRotationZ(90);
  RectTransform& text = element("text", {0, -150}, {300, 60}, panel.rectTransform());
  auto* label = text.gameObject()->addComponent<Label>();
  label->setText("<b>Go</b>");
  label->setAlignment(Alignment::MiddleLeft);
  Image& invisible = image("invisible", {100, 100}, {10, 10});
  invisible.setAlpha(0);

  // The higher order is created first, so the checks below show that sorting order, not creation
  // order, decides the position; the fixture's canvas lands between the two.
  Canvas* overlay = createCanvas(world(), "Overlay", 3);
  Canvas* under = createCanvas(world(), "Under", -2);
  (void)overlay;
  (void)under;
  step();

  const auto& lists = ui().drawList();
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0].canvas, under);
  EXPECT_EQ(lists[1].canvas, &canvas());
  EXPECT_EQ(lists[2].canvas, overlay);
  EXPECT_EQ(lists[1].scaleFactor, 1);

  const auto& items = lists[1].items;
  ASSERT_EQ(items.size(), 3u);  // the invisible image is left out
  EXPECT_EQ(items[0].graphic, &panel);
  EXPECT_EQ(items[0].sprite, sprites::kPanel);
  // 0.8 from the image's colour times 0.5 from the group.
  EXPECT_NEAR(items[0].color.a, 0.4f, 1e-6f);
  EXPECT_EQ(items[0].groupAlpha, 0.5f);
  EXPECT_EQ(items[0].corners[0], (Vector2{340, 760}));
  EXPECT_EQ(items[0].corners[2], (Vector2{740, 1160}));

  EXPECT_EQ(items[1].graphic, &dial);
  EXPECT_TRUE(items[1].filled);
  EXPECT_EQ(items[1].fill.origin, int(Origin360::Left));
  EXPECT_NEAR(items[1].fill.amount, 0.3f, 1e-6f);
  EXPECT_NEAR(items[1].rotation, 90, 1e-3f);
  // The dial is centred on (540, 960); its local corner (-100, -100) turned by 90 degrees becomes
  // (100, -100), which gives (640, 860).
  EXPECT_NEAR(items[1].corners[0].x, 640, 1e-3f);  // turned a quarter: its bottom left is now bottom right
  EXPECT_NEAR(items[1].corners[0].y, 860, 1e-3f);

  EXPECT_EQ(items[2].kind, GraphicKind::Label);
  ASSERT_NE(items[2].runs, nullptr);
  EXPECT_EQ(items[2].runs->at(0).text, "Go");
  EXPECT_TRUE(items[2].runs->at(0).bold);
  EXPECT_EQ(*items[2].text, "<b>Go</b>");
  EXPECT_EQ(items[2].alignment, Alignment::MiddleLeft);
  EXPECT_EQ(items[2].fontSize, 36);
  EXPECT_FALSE(items[2].clipped);

  // Inside a scroll area items carry its clip rect; a window resize changes the scale.
  panel.gameObject()->addComponent<ScrollArea>();
  resize(720, 1280);
  step();
  const auto& again = ui().drawList()[1];
  EXPECT_NEAR(again.scaleFactor, 2.0f / 3.0f, 1e-6f);
  // The panel that owns the scroll area is not clipped by it, only its children are; the clip is
  // in canvas units, so the resize leaves its numbers alone.
  EXPECT_FALSE(again.items[0].clipped);
  EXPECT_TRUE(again.items[1].clipped);
  EXPECT_EQ(again.items[1].clip, (Rect{340, 760, 400, 400}));

  // Destroying an object rebuilds the list on the next read: no item points at it.
  world().destroyImmediate(text.gameObject());
  EXPECT_EQ(ui().drawList()[1].items.size(), 2u);
}

}  // namespace
}  // namespace zk::ui
