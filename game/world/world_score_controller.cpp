/*
 * Places score markers in answer to the profile's signals and to ResetController. LastHighScore
 * caches the best score, and OnNewScore compares against it to choose the template and the sound.
 * Both markers are held by reference and handed back through decommission before being replaced.
 * The signals in ScoreLinks have to be set before start runs, because a null one is not subscribed
 * to later.
 */
#include "game/world/world_score_controller.h"

#include "engine/core/game_object.h"
#include "game/core/progress_bar_signals.h"
#include "game/world/pooling_ext.h"
#include "game/world/score_links.h"

namespace WorldGeneration {

void WorldScoreController::start() {
  auto& links = ScoreLinks::get();
  zk::Ref<WorldScoreController> self(this);
  if (links.newScore)
    links.newScore
        ->Subscribe([self](const int64_t& score) {
          if (self) self->OnNewScore(score);
        })
        .addTo(this);
  if (links.highScoreChanged)
    links.highScoreChanged
        ->Subscribe([self](const int64_t&) {
          if (self) self->OnHighScoreChanged();
        })
        .addTo(this);
}

float WorldScoreController::vehicleStartZ() const { return ScoreLinks::get().vehicleStartPosition().z; }

zk::Vector3 WorldScoreController::MarkerPosition(int64_t score) const {
  // A score of 250 with the vehicle starting at z 10 and a shift of 3 stands at z 263.
  return zk::Vector3(0, 0, float(score) + vehicleStartZ()) + _scorePositionShift;
}

void WorldScoreController::decommission(zk::Ref<ScoreTile>& tile) {
  if (ScoreTile* t = tile.get()) t->Decommission();
  // Forgotten at once, because the pool may hand the same tile out again.
  tile.reset();
}

ScoreTile* WorldScoreController::obtain(const zk::TemplatePtr& tpl, int64_t score) {
  return tpl ? Pooling::PoolingExt::Pool<ScoreTile>(tpl, MarkerPosition(score)) : nullptr;
}

void WorldScoreController::ResetController() {
  LastHighScore = ScoreLinks::get().highScore();
  decommission(SpawnedScoreTile);
  if (LastHighScore <= 0) {
    UI::ProgressBarSignals::HideBest.Fire();
    return;
  }
  UI::ProgressBarSignals::ShowBest.Fire();
  decommission(HighScoreTile);
  HighScoreTile = obtain(_highscoreTemplate, LastHighScore);
  if (ScoreTile* t = HighScoreTile.get()) t->Init();
}

void WorldScoreController::OnNewScore(int64_t score) {
  // A second score before the next reset replaces the first marker rather than leaving it out of its pool.
  decommission(SpawnedScoreTile);
  auto& links = ScoreLinks::get();
  // Needs the best from before this run: if the high score were refreshed first, a new best would
  // compare as equal and count as ordinary. With a best of 500, 501 is a new best and 500 is not.
  bool best = score > LastHighScore;
  if (best) decommission(HighScoreTile);
  SpawnedScoreTile = obtain(best ? _highscoreTemplate : _scoreTemplate, score);
  if (ScoreTile* t = SpawnedScoreTile.get()) {
    // Set directly instead of through Init, which would show the stored high score on a best-score
    // tile and nothing on others.
    t->SetScore(score);
    t->Show();
  }
  if (best)
    links.playHighscoreResultAppear();
  else
    links.playScoreResultAppear();
}

void WorldScoreController::OnHighScoreChanged() { LastHighScore = ScoreLinks::get().highScore(); }

}  // namespace WorldGeneration
