#pragma once
// Advances the player's level whenever the best distance reaches the current level's threshold (several
// levels at once after a long run) and reports level starts and completions. Without a connection the level
// still advances and the completion event is still tracked; the numbered events, the social report and the
// level starts are skipped, not queued.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/progression/level_progression.h"
#include "game/run/vehicle.h"

namespace zk::platform {
class Reachability;
}

namespace Levelling {

class LevelUnlocker : public zk::Component {
 public:
  static constexpr std::string_view LevelConst = "level_";
  static constexpr std::string_view LevelStart = "_start";
  static constexpr std::string_view LevelComplete = "_complete";
  // Levels up to this one get the numbered custom events and the social report.
  static constexpr int64_t LastReportedLevel = 10;

  std::shared_ptr<LevelProgression> _levelProgression;  // designer; the built-in thresholds when not set

  // The threshold of `level` through the live component's asset (the built-in thresholds without one).
  static int64_t GetScoreByLevel(int64_t level);

  void OnHighScoreChanged(int64_t highscore);
  void OnStateChanged(const PlayerControl::Vehicle::StateChange& data);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  bool connected() const;

  static inline zk::Ref<LevelUnlocker> _instance;
  std::shared_ptr<zk::platform::Reachability> _connectivity;
};

}  // namespace Levelling
