#pragma once
// The distance markers of the game scene: the score controller with its two marker templates from
// assets/world/markers.json, wired to the run's reset. The best distance and the new-score signals come from
// the profile and the marker sounds from the sounds manager; until those are given, a best kept for the
// session stands in, fed by the run's new-score report.
#include <cstdint>
#include <functional>

#include "engine/core/world.h"
#include "game/core/signal.h"

namespace WorldGeneration {
class WorldScoreController;
}

namespace zarnok {

struct WorldContentLinks {
  std::function<int64_t()> highScore;                             // PlayerProfile.HighScore
  SignalsFramework::Signal<int64_t>* newScore = nullptr;          // PlayerProfile.NewScore
  SignalsFramework::Signal<int64_t>* highScoreChanged = nullptr;  // PlayerProfile.HighScoreChanged
  std::function<void()> playHighscoreResultAppear;                // SoundsManager.PlaySound_highscoreResultAppear
  std::function<void()> playScoreResultAppear;                    // SoundsManager.PlaySound_scoreResultAppear
};

// Creates the controller (once per world: a second call returns the first controller) and points
// RunLinks::resetDistanceMarkers at it. Call while the game scene is built.
WorldGeneration::WorldScoreController* addWorldContent(zk::World& world, const WorldContentLinks& links = {});

}  // namespace zarnok
