// One UI frame of the main menu between runs, with the header, the bottom panel's tabs and their tweens
// running: the tween pass, then layout and draw list of every canvas, as the renderer asks. Steady menu
// frames must not allocate; the frame of a tab press is measured and reported (it fills the info view).
#include <benchmark/benchmark.h>

#include "bench/game/support/game_start.h"
#include "bench/support/alloc_counter.h"
#include "bench/support/goals.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_press.h"
#include "game/content/game_scene.h"
#include "game/ui/screens/branding_screen.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Starts the game as the app does, plays it up to its main menu with the entrance played out, and hands the
// world to `body`.
template <class Body>
void onMainMenu(benchmark::State& state, Body body) {
  zk::log::setLevel(spdlog::level::warn);
  zarnok::GameSceneOptions o;
  o.seed = 7;
  zk::bench::StartedGame started({[o](zk::World& w) { zarnok::buildGameScene(w, o); }}, 7);
  zk::World& world = started.world;
  for (int i = 0; i < 60 * 20; i++) {
    world.runFrame(kFrame);
    UI::BrandingScreen* menu = UI::BrandingScreen::Instance();
    if (menu && menu->TapZoneActive()) {
      for (int k = 0; k < 120; k++) world.runFrame(kFrame);
      body(world);
      return;
    }
  }
  state.SkipWithError("the main menu never took taps");
}

void BM_MainMenuUiFrame(benchmark::State& state) {
  onMainMenu(state, [&state](zk::World& world) {
    auto& tweens = world.system<zk::tween::TweenSystem>();
    auto& canvases = world.system<zk::ui::CanvasSystem>();
    const int tweensAlive = tweens.aliveCount();
    size_t items = 0;
    auto frame = [&] {
      tweens.update(kFrame, kFrame);
      canvases.render();
      for (const auto& list : canvases.drawList()) items += list.items.size();
    };
    // A headless world never drew: the first pass grows the draw list and the labels' glyph runs.
    frame();
    long frames = 0, allocs = 0;
    for (auto _ : state) {
      const long before = zk::bench::allocations();
      frame();
      allocs += zk::bench::allocations() - before;
      frames++;
      benchmark::DoNotOptimize(items);
    }
    state.counters["tweens_alive"] = tweensAlive;
    state.counters["allocs_per_menu_frame"] = frames ? double(allocs) / double(frames) : 0;
    state.SetLabel("main menu UI frame: tweens + layout + draw list <= 50 us; 0 allocs");
  });
}
BENCHMARK(BM_MainMenuUiFrame)->Unit(benchmark::kMicrosecond);

// A whole world frame on the menu in which a tab is pressed, then a steady one: what a press costs.
void BM_MainMenuTabPressFrame(benchmark::State& state) {
  onMainMenu(state, [&state](zk::World& world) {
    auto& canvases = world.system<zk::ui::CanvasSystem>();
    const char* tabs[] = {"speed", "acceleration"};
    long presses = 0, tapAllocs = 0, steadyAllocs = 0;
    for (auto _ : state) {
      state.PauseTiming();
      // Alternate two tabs, so every press changes the selection.
      zk::ui::RectTransform* tab = zk::ui::findUiByName(canvases, tabs[presses % 2]);
      const zk::ui::UiPress press = tab ? zk::ui::pressOf(canvases, tab) : zk::ui::UiPress{};
      if (!press) {
        state.SkipWithError("the tab cannot be pressed");
        return;
      }
      world.input().feedTap(*press.screen);
      state.ResumeTiming();
      long before = zk::bench::allocations();
      world.runFrame(kFrame);
      tapAllocs += zk::bench::allocations() - before;
      state.PauseTiming();
      // The selection's own tweens and the frame after it settle before the next press.
      for (int k = 0; k < 30; k++) {
        before = zk::bench::allocations();
        world.runFrame(kFrame);
        if (k == 29) steadyAllocs += zk::bench::allocations() - before;
      }
      presses++;
      state.ResumeTiming();
    }
    state.counters["allocs_per_tap_frame"] = presses ? double(tapAllocs) / double(presses) : 0;
    state.counters["allocs_settled_frame_after_tap"] = presses ? double(steadyAllocs) / double(presses) : 0;
    state.SetLabel("a world frame on the menu with a tab press (reported)");
  });
}
BENCHMARK(BM_MainMenuTabPressFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);

const bool kGoals[] = {
    zk::bench::timeAtMost("BM_MainMenuUiFrame", "time_ns", 50'000),
    zk::bench::countAtMost("BM_MainMenuUiFrame", "allocs_per_menu_frame", 0),
    zk::bench::countAtMost("BM_MainMenuTabPressFrame", "allocs_settled_frame_after_tap", 0),
};

}  // namespace
