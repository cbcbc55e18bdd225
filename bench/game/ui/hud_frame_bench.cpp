// One UI frame of the game with the gear dial up: layout and draw list of every canvas, as the renderer asks.
// The game is started as the app starts it, with a real profile in a temporary data directory.
#include <benchmark/benchmark.h>

#include "bench/game/support/game_start.h"
#include "bench/support/goals.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_system.h"
#include "game/content/game_scene.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"

namespace {

void BM_UiFrameWithTheGearDial(benchmark::State& state) {
  zk::log::setLevel(spdlog::level::warn);
  zarnok::GameSceneOptions o;
  o.autoplay = true;
  o.seed = 7;
  zk::bench::StartedGame started({[o](zk::World& w) { zarnok::buildGameScene(w, o); }}, 7);
  zk::World& world = started.world;
  // Play through the splash scene until the gearbox runs, so the dial is shown and animating.
  bool dialUp = false;
  for (int i = 0; i < 60 * 40 && !dialUp; i++) {
    world.runFrame(1.0f / 60.0f);
    auto* gm = PlayerControl::GameManager::Instance();
    dialUp = gm && gm->Player() && gm->Player()->GetGearBox().CurrentState() == PlayerControl::GearBox::State::Running;
  }
  // Without the dial the frame measured would be another one.
  if (!dialUp) {
    state.SkipWithError("the gearbox never ran");
    return;
  }
  auto& canvases = world.system<zk::ui::CanvasSystem>();
  size_t items = 0;
  for (auto _ : state) {
    canvases.render();
    for (const auto& list : canvases.drawList()) items = list.items.size();
    benchmark::DoNotOptimize(items);
  }
  state.SetLabel("one UI frame with the HUD: layout + draw list (reported)");
}
BENCHMARK(BM_UiFrameWithTheGearDial)->Unit(benchmark::kMicrosecond);

}  // namespace

ZK_BENCH_MAIN()
