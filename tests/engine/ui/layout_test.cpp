#include <cmath>

#include "engine/ui/linear_layout.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zk::ui {
namespace {

using LayoutTest = UiFixture;

void expectNear(Vector2 actual, Vector2 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

TEST(CanvasScale, WindowsAndMatchFactors) {
  struct Case {
    float w, h, match;
    float scale;
    Vector2 size;
  } cases[] = {
      {1080, 1920, 0.5f, 1, {1080, 1920}},
      {720, 1280, 0.0f, 2.0f / 3.0f, {1080, 1920}},
      {720, 1280, 1.0f, 2.0f / 3.0f, {1080, 1920}},
      // Landscape: match width keeps 1080 units across, match height keeps 1920 units up, 0.5 meets halfway.
      {1920, 1080, 0.0f, 1920.0f / 1080.0f, {1080, 607.5f}},
      {1920, 1080, 1.0f, 1080.0f / 1920.0f, {3413.333f, 1920}},
      {1920, 1080, 0.5f, 1.0f, {1920, 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " match " << c.match);
    float s =
        Canvas::scaleFactorFor(CanvasScaleMode::ScaleWithScreenSize, Canvas::kDefaultReference, c.match, 1, c.w, c.h);
    EXPECT_NEAR(s, c.scale, 1e-4f);
    expectNear({c.w / s, c.h / s}, c.size, 0.01f);
  }
  EXPECT_EQ(Canvas::scaleFactorFor(CanvasScaleMode::ConstantPixelSize, Canvas::kDefaultReference, 0.5f, 2, 720, 1280),
            2);
}

// Elements pinned to corners and edges stay there in every window; a stretched panel follows the canvas.
TEST_F(LayoutTest, AnchorsFollowTheCanvasInEveryWindow) {
  RectTransform* topRight = createUiObject(world(), "topRight", &root());
  topRight->setAnchors({1, 1}, {1, 1});
  topRight->setPivot({1, 1});
  topRight->setSizeDelta({200, 100});
  topRight->setAnchoredPosition({-20, -30});

  RectTransform* bar = createUiObject(world(), "bottomBar", &root());
  bar->setAnchors({0, 0}, {1, 0});
  bar->setPivot({0.5f, 0});
  bar->setSizeDelta({-40, 150});  // 20 units of margin each side
  bar->setAnchoredPosition({0, 10});

  struct Case {
    float w, h;
  } windows[] = {{720, 1280}, {1080, 1920}, {1920, 1080}};
  for (const Case& win : windows) {
    SCOPED_TRACE(::testing::Message() << win.w << "x" << win.h);
    resize(win.w, win.h);
    Vector2 size = canvas().size();
    // Canvas units scale back to the window's pixels exactly.
    expectNear(canvas().canvasToScreen(size), {win.w, win.h}, 0.01f);

    auto c = topRight->canvasCorners();
    expectNear(c[2], {size.x - 20, size.y - 30});  // top right corner
    expectNear(c[0], {size.x - 220, size.y - 130});
    expectNear(topRight->canvasPosition(), {size.x - 20, size.y - 30});

    auto b = bar->canvasCorners();
    expectNear(b[0], {20, 10});
    expectNear(b[2], {size.x - 20, 160});
    EXPECT_NEAR(bar->size().x, size.x - 40, 1e-3f);
  }
}

TEST_F(LayoutTest, NestedPivotScaleAndTransformMoves) {
  RectTransform& panel = element("panel", {540, 960}, {400, 300});
  RectTransform* child = createUiObject(world(), "child", &panel);
  child->setAnchors({0, 0}, {0, 0});  // bottom left of the panel
  child->setPivot({0, 0});
  child->setSizeDelta({50, 40});
  child->setAnchoredPosition({10, 20});
  expectNear(child->canvasCorners()[0], {340 + 10, 810 + 20});
  expectNear({child->position().x, child->position().y}, {350, 830});

  // Scaling the panel about its pivot (its centre) pulls the child towards the centre.
  panel.setUniformScale(0.5f);
  expectNear(child->canvasCorners()[0], {540 - 100 + 5, 960 - 75 + 10});
  panel.setUniformScale(1);

  // Moving the panel's pivot moves its rect, not the pivot point.
  panel.setPivot({0, 0});
  expectNear(panel.canvasCorners()[0], {540, 960});

  // A move made through the Transform becomes the anchored position.
  child->setLocalPosition(child->localPosition() + Vector3{5, -5, 0});
  expectNear(child->anchoredPosition(), {15, 15});
  ui().layout();
  expectNear(child->anchoredPosition(), {15, 15});
  expectNear(child->canvasCorners()[0], {540 + 15, 960 + 15});
}

// Positive angles turn counter-clockwise as the player sees it: +x goes to +y (up the screen).
TEST_F(LayoutTest, PositiveRotationIsCounterClockwiseOnScreen) {
  RectTransform& needle = element("needle", {540, 960}, {200, 20});
  needle.setPivot({0, 0.5f});  // rotates about its left end
  needle.setAnchoredPosition({540, 960});
  struct Case {
    float degrees;
    Vector2 tip;
  } cases[] = {{0, {740, 960}}, {90, {540, 1160}}, {-90, {540, 760}}, {180, {340, 960}}, {30, {540 + 173.205f, 1060}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    needle.setLocalRotationZ(c.degrees);
    Affine2 m = needle.localToCanvas();
    expectNear(m.apply({200, 0}), c.tip, 0.01f);
    EXPECT_NEAR(std::remainder(m.rotationDegrees() - c.degrees, 360.0f), 0, 1e-3f);
  }
  // The same convention through the inherited Transform API.
  needle.setEulerAngles({0, 0, 90});
  expectNear(needle.localToCanvas().apply({200, 0}), {540, 1160}, 0.01f);
  EXPECT_NEAR(needle.localRotationZ(), 90, 1e-3f);
}

TEST_F(LayoutTest, ColumnAndRowLayouts) {
  RectTransform& list = element("list", {540, 960}, {400, 600});
  auto* column = list.gameObject()->addComponent<LinearLayout>();
  column->setSpacing(10);
  column->setPadding({20, 20, 30, 30});
  std::vector<RectTransform*> items;
  for (int i = 0; i < 3; i++) items.push_back(&element("item", {0, 0}, {100, 50}, &list));
  items[1]->setSizeDelta({200, 80});

  struct Case {
    Alignment align;
    float firstTop;     // from the list's top edge, canvas y
    float firstLeftX;   // item 0's left edge
    float secondLeftX;  // item 1's left edge (it is wider)
  } cases[] = {
      {Alignment::UpperLeft, 1260 - 30, 340 + 20, 340 + 20},
      {Alignment::MiddleCenter, 1260 - 30 - (540 - 200) / 2.0f, 540 - 50, 540 - 100},
      {Alignment::LowerRight, 660 + 30 + 200, 740 - 20 - 100, 740 - 20 - 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.align));
    column->setChildAlignment(c.align);
    ui().layout();
    auto first = items[0]->canvasCorners(), second = items[1]->canvasCorners(), third = items[2]->canvasCorners();
    EXPECT_NEAR(first[3].y, c.firstTop, 1e-3f);
    EXPECT_NEAR(first[0].x, c.firstLeftX, 1e-3f);
    EXPECT_NEAR(second[3].y, first[0].y - 10, 1e-3f);  // spacing below the first
    EXPECT_NEAR(second[0].x, c.secondLeftX, 1e-3f);
    EXPECT_NEAR(third[3].y, second[0].y - 10, 1e-3f);
  }

  // Inactive children take no slot; stretching across and fitting the content.
  items[1]->gameObject()->setActive(false);
  column->setChildAlignment(Alignment::UpperLeft);
  column->setControlChildCrossSize(true);
  column->setFitContent(true);
  ui().layout();
  EXPECT_NEAR(list.size().y, 30 + 50 + 10 + 50 + 30, 1e-3f);
  EXPECT_NEAR(items[0]->size().x, 360, 1e-3f);
  EXPECT_NEAR(items[2]->canvasCorners()[3].y, items[0]->canvasCorners()[0].y - 10, 1e-3f);

  // A row runs left to right.
  column->setAxis(LayoutAxis::Horizontal);
  column->setFitContent(false);
  column->setControlChildCrossSize(false);
  items[0]->setSizeDelta({100, 50});
  items[2]->setSizeDelta({100, 50});
  ui().layout();
  EXPECT_NEAR(items[0]->canvasCorners()[0].x, 340 + 20, 1e-3f);
  EXPECT_NEAR(items[2]->canvasCorners()[0].x, 340 + 20 + 100 + 10, 1e-3f);
}

}  // namespace
}  // namespace zk::ui
