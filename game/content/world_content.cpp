/*
 * Sets up the distance markers: it fills the global ScoreLinks, creates the score controller with
 * its two templates, and hooks the controller into the run's reset. The best distance comes from
 * the caller's links if both value and signal are given, otherwise from a counter fed by the run's
 * score reports.
 */
#include "game/content/world_content.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/content/asset_file.h"
#include "game/content/marker_templates.h"
#include "game/run/game_manager.h"
#include "game/run/run_links.h"
#include "game/run/vehicle.h"
#include "game/world/score_links.h"
#include "game/world/world_score_controller.h"

namespace zarnok {
namespace {

// Stand-ins for the profile's signals while no profile is wired.
SignalsFramework::Signal<int64_t>& sessionNewScore() {
  static SignalsFramework::Signal<int64_t> s;
  return s;
}
SignalsFramework::Signal<int64_t>& sessionHighScoreChanged() {
  static SignalsFramework::Signal<int64_t> s;
  return s;
}

void useSessionBest(WorldGeneration::ScoreLinks& links) {
  // Shared by the reader and the report handler below, so it lives as long as either of them is
  // installed.
  auto best = std::make_shared<int64_t>(0);
  links.highScore = [best] { return *best; };
  links.newScore = &sessionNewScore();
  links.highScoreChanged = &sessionHighScoreChanged();
  auto& run = PlayerControl::RunLinks::get();
  // The handler already installed is kept and called first, so its other listeners still get the
  // score.
  auto previous = run.reportNewScore;
  // Fired in the order the profile fires them: the new score, then the raised best.
  run.reportNewScore = [previous, best](int64_t score) {
    if (previous) previous(score);
    // Fired before the best is raised. With a best of 120 and a score of 150, a listener reading
    // highScore here still gets 120, while highScoreChanged listeners get 150.
    sessionNewScore().Fire(score);
    if (score > *best) {
      *best = score;
      sessionHighScoreChanged().Fire(score);
    }
  };
}

}  // namespace

WorldGeneration::WorldScoreController* addWorldContent(zk::World& w, const WorldContentLinks& links) {
  // Returns before links is read, so links passed to a second call have no effect.
  if (auto* existing = w.findObjectOfType<WorldGeneration::WorldScoreController>(true)) return existing;
  auto& score = WorldGeneration::ScoreLinks::get();
  if (links.newScore && links.highScore) {
    score.highScore = links.highScore;
    score.newScore = links.newScore;
    score.highScoreChanged = links.highScoreChanged;
  } else {
    if (links.newScore || links.highScore)
      zk::log::get("world")->warn(
          "the profile's best distance needs both its value and its new-score signal; "
          "a best kept for the session is used instead");
    useSessionBest(score);
  }
  // Looks the vehicle up at each call, so it may be set before the vehicle exists; until then it
  // gives a default vector.
  score.vehicleStartPosition = [] {
    PlayerControl::GameManager* gm = PlayerControl::GameManager::Instance();
    PlayerControl::Vehicle* v = gm ? gm->Player() : nullptr;
    return v ? v->InitialPosition() : zk::Vector3();
  };
  if (links.playHighscoreResultAppear) score.playHighscoreResultAppear = links.playHighscoreResultAppear;
  if (links.playScoreResultAppear) score.playScoreResultAppear = links.playScoreResultAppear;

  AssetFile asset("world/markers.json");
  auto* controller = w.createObject("WorldScoreController")->addComponent<WorldGeneration::WorldScoreController>();
  controller->_scorePositionShift = asset.getVector3("scorePositionShift", controller->_scorePositionShift);
  controller->_scoreTemplate = makeScoreMarkerTemplate(asset, "score", false);
  controller->_highscoreTemplate = makeScoreMarkerTemplate(asset, "best", true);

  // RunLinks is global and can outlive this world, so the handler holds a Ref and checks it
  // instead of keeping the raw pointer.
  zk::Ref<WorldGeneration::WorldScoreController> ref(controller);
  PlayerControl::RunLinks::get().resetDistanceMarkers = [ref] {
    if (auto* c = ref.get()) c->ResetController();
  };
  return controller;
}

}  // namespace zarnok
