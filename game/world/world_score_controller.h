#pragma once
// The distance markers along the track: a standing best-score marker at the player's best distance, and at
// the end of a run a marker at the distance reached (a best-score one, with its own sound, for a new best).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "engine/math/vector3.h"
#include "game/world/score_tile.h"

namespace WorldGeneration {

class WorldScoreController : public zk::Component {
 public:
  // Designer values.
  zk::Vector3 _scorePositionShift{0, 0, 3};
  zk::TemplatePtr _highscoreTemplate;
  zk::TemplatePtr _scoreTemplate;

  int64_t LastHighScore = 0;
  zk::Ref<ScoreTile> SpawnedScoreTile;  // the marker of the run just ended
  zk::Ref<ScoreTile> HighScoreTile;     // the standing best-score marker

  // At the start of every run.
  void ResetController();
  void OnNewScore(int64_t score);
  void OnHighScoreChanged();

  // Where a marker stands for a score: the score beyond the vehicle's start along z, plus the shift. Templates
  // are instantiated with their root at the origin, so a template's own x and y are 0 and a marker's
  // sideways and upward placement lives in its children.
  zk::Vector3 MarkerPosition(int64_t score) const;

  void start() override;

 private:
  ScoreTile* obtain(const zk::TemplatePtr& tpl, int64_t score);
  static void decommission(zk::Ref<ScoreTile>& tile);
  float vehicleStartZ() const;
};

}  // namespace WorldGeneration
