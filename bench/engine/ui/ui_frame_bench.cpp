// One UI frame of 200 elements: layout, hit test, draw list and running tweens, headless.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/alloc_counter.h"
#include "bench/support/goals.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/animated_element.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/ui_object.h"
#include "engine/ui/ui_tweens.h"

namespace {

using namespace zk;
using namespace zk::ui;

// Two scrolling lists of 20 rows; each row is a button with an icon, a radial gauge, a label and a badge:
// 200 graphics in all, with layouts, groups and clips as a menu screen has them.
struct Screen {
  World world{WorldOptions{{}, 1}};
  // Plain pointers to components that live in the world's objects, usable only as long as this
  // Screen.
  std::vector<Image*> gauges;
  Screen() {
    world.setScreenSize(720, 1280);
    Canvas* canvas = createCanvas(world, "Canvas");
    for (int list = 0; list < 2; list++) {
      RectTransform* view = createUiObject(world, "view", canvas->rectTransform());
      // Splits the canvas into halves: list 0 spans 0 to 0.5 of the width, list 1 spans 0.5 to 1.
      view->setAnchors({0.5f * float(list), 0}, {0.5f * float(list + 1), 1});
      view->setSizeDelta({-20, -200});
      view->gameObject()->addComponent<OpacityGroup>();
      auto* scroll = view->gameObject()->addComponent<ScrollArea>();
      RectTransform* content = createUiObject(world, "content", view);
      content->setAnchors({0, 1}, {1, 1});
      // With anchors and pivot both on the top edge, the content grows downwards as rows are
      // added.
      content->setPivot({0.5f, 1});
      auto* column = content->gameObject()->addComponent<LinearLayout>();
      column->setSpacing(8);
      // The height comes from the rows: 20 of 120 plus 19 gaps of 8 make 2552 units, before any
      // padding.
      column->setFitContent(true);
      column->setControlChildCrossSize(true);
      scroll->setContent(content);
      for (int r = 0; r < 20; r++) {
        RectTransform* row = createUiObject(world, "row", content);
        // The width is left at 0 because the column sets the rows' cross size.
        row->setSizeDelta({0, 120});
        row->gameObject()->addComponent<Image>()->setSprite(sprites::kPanel);
        row->gameObject()->addComponent<Button>();
        // Places a child relative to the middle of the row's left edge and returns its transform,
        // so the caller can chain the component on. The four calls below plus the row's own panel
        // make 5 graphics a row, or 200 over 2 lists of 20.
        auto add = [&](const char* name, Vector2 pos, Vector2 size) {
          RectTransform* rt = createUiObject(world, name, row);
          rt->setAnchors({0, 0.5f}, {0, 0.5f});
          rt->setSizeDelta(size);
          rt->setAnchoredPosition(pos);
          return rt;
        };
        add("icon", {60, 0}, {80, 80})->gameObject()->addComponent<Image>()->setSprite(sprites::kStar);
        Image* gauge = add("gauge", {160, 0}, {90, 90})->gameObject()->addComponent<Image>();
        gauge->setSprite(sprites::kRing);
        gauge->setType(ImageType::Filled);
        gauge->setAlphaHitThreshold(0.5f);
        gauges.push_back(gauge);
        auto* label = add("label", {330, 0}, {220, 60})->gameObject()->addComponent<Label>();
        // The colour tag gives the label markup to parse, and the auto size below makes it fit a
        // font between 12 and 40 to its box.
        label->setText("Row <color=#ffcc00>" + std::to_string(r) + "</color>");
        label->setAutoSize(true, 12, 40);
        add("badge", {430, 30}, {30, 30})->gameObject()->addComponent<Image>()->setSprite(sprites::kCircle);
      }
    }
    // Runs one frame here so that first-time work is done before a benchmark starts timing.
    world.runFrame(1.0f / 60.0f);
  }
  CanvasSystem& ui() { return world.system<CanvasSystem>(); }
};

// raycast() lays the canvases out first.
void BM_LayoutAndHitTest200(benchmark::State& state) {
  Screen s;
  // An x of 200 is in the left half of the 720-wide screen, where the first list is.
  Vector2 tap{200, 900};
  for (auto _ : state) benchmark::DoNotOptimize(s.ui().raycast(tap).graphic);
  state.SetLabel("goal <= 50 us");
}
BENCHMARK(BM_LayoutAndHitTest200)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the screen: a tap routed through the UI, 40 gauge tweens running, the draw list.
void BM_UiFrame200WithTapAndTweens(benchmark::State& state) {
  Screen s;
  auto& tweens = s.world.system<tween::TweenSystem>();
  // At 1/60 s a frame, a duration of 1e9 s takes 60 billion frames, so all 40 tweens stay alive
  // however long the loop runs.
  for (Image* g : s.gauges) fillAmountTo(*g, 1, 1e9f).setEase(tween::Ease::Linear);
  // Takes the tweens through their first frame outside the timed loop.
  s.world.runFrame(1.0f / 60.0f);
  long allocs = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    // The tap is queued before the allocation count is read, so its own allocations are left out,
    // though its time is measured.
    s.world.input().feedTap({200, 900});
    long before = zk::bench::allocations();
    s.world.runFrame(1.0f / 60.0f);
    allocs += zk::bench::allocations() - before;
    frames++;
  }
  benchmark::DoNotOptimize(tweens.aliveCount());
  // Falls back to 1 so that a loop with no frames does not divide by zero.
  state.counters["allocs/frame"] = double(allocs) / double(frames ? frames : 1);
  state.SetLabel("goal <= 50 us per frame");
}
BENCHMARK(BM_UiFrame200WithTapAndTweens)->Unit(benchmark::kMicrosecond);

// Both limits are 50 us, written in nanoseconds. The allocations per frame are reported but held
// to no goal.
const bool kGoals[] = {
    zk::bench::timeAtMost("BM_LayoutAndHitTest200", "time_ns", 50e3),
    zk::bench::timeAtMost("BM_UiFrame200WithTapAndTweens", "time_ns", 50e3),
};

}  // namespace

ZK_BENCH_MAIN()
