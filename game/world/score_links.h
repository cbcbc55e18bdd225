#pragma once
// What the distance markers ask of features outside the world: the player's best distance and its signals
// (the profile), and the marker sounds (the sounds manager). Each link starts as "that feature is not there"
// and is pointed at the real one when the game scene is built; tests set the ones they need. Reset with
// every world.
#include <cstdint>
#include <functional>

#include "engine/math/vector3.h"
#include "game/core/signal.h"

namespace WorldGeneration {

struct ScoreLinks {
  // PlayerProfile.HighScore.
  std::function<int64_t()> highScore = [] { return int64_t(0); };
  // PlayerProfile.NewScore and PlayerProfile.HighScoreChanged; the controller subscribes on its first frame.
  SignalsFramework::Signal<int64_t>* newScore = nullptr;
  SignalsFramework::Signal<int64_t>* highScoreChanged = nullptr;
  // SoundsManager.PlaySound_highscoreResultAppear() and PlaySound_scoreResultAppear().
  std::function<void()> playHighscoreResultAppear = [] {};
  std::function<void()> playScoreResultAppear = [] {};
  // GameManager.Instance's vehicle: Vehicle.InitialPosition (markers stand at a score beyond it).
  std::function<zk::Vector3()> vehicleStartPosition = [] { return zk::Vector3(); };

  static ScoreLinks& get();
  static void reset();
};

}  // namespace WorldGeneration
