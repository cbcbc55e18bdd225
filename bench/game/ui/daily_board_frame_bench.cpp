// One UI frame of the daily drop game while the ball falls: the board's fixed 2D step (the ball's image
// follows its body, contacts light pins and nudge the ball), then layout and draw list of every canvas, as the
// renderer asks. The game is started as the app starts it; the ball is dropped again whenever it settles.
// Goal: <= 50 us a frame.
#include <benchmark/benchmark.h>

#include "bench/game/support/game_start.h"
#include "bench/support/goals.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics2d_components/physics_root_2d.h"
#include "engine/ui/canvas_system.h"
#include "game/content/game_scene.h"
#include "game/minigame/mini_game_mg1.h"
#include "game/rewards/daily_reward_manager.h"

namespace daily_board {

using MiniGame::MiniGameMg1;

constexpr float kFrame = 1.0f / 60.0f;

void BM_DailyBoardUiFrame(benchmark::State& state) {
  zk::log::setLevel(spdlog::level::warn);
  zarnok::GameSceneOptions o;
  o.seed = 7;
  zk::bench::StartedGame started({[o](zk::World& w) { zarnok::buildGameScene(w, o); }}, 7);
  zk::World& world = started.world;
  MiniGameMg1* board = nullptr;
  for (int i = 0; i < 60 * 20 && !(board && board->CurrentMode() == MiniGameMg1::Mode::ReadyToPlay); i++) {
    world.runFrame(kFrame);
    board = MiniGameMg1::Instance();
    if (i == 60 * 5) DailyReward::DailyRewardManager::LaunchMiniGame.Fire();
  }
  if (!board || board->CurrentMode() != MiniGameMg1::Mode::ReadyToPlay) {
    state.SkipWithError("the daily game never opened");
    return;
  }
  auto& canvases = world.system<zk::ui::CanvasSystem>();
  size_t items = 0;
  int drops = 0;
  for (auto _ : state) {
    if (board->CurrentMode() != MiniGameMg1::Mode::Running) {
      board->ClickOnPlay();
      board->SetState(MiniGameMg1::Mode::ReadyToPlay);
      board->TapClick();
      drops++;
    }
    board->update();
    canvases.render();
    for (const auto& list : canvases.drawList()) items += list.items.size();
    benchmark::DoNotOptimize(items);
    if (board->CurrentMode() == MiniGameMg1::Mode::Finish) board->SetState(MiniGameMg1::Mode::Start);
  }
  state.counters["drops"] = drops;
  state.SetLabel("goal: <= 50 us a frame with the ball falling");
}
BENCHMARK(BM_DailyBoardUiFrame)->Unit(benchmark::kMicrosecond);

const bool kGoals[] = {zk::bench::timeAtMost("BM_DailyBoardUiFrame", "time_ns", 50000)};

}  // namespace daily_board
