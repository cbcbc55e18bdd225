/*
 * Turns high-score and vehicle-state signals into level changes and tracking events. A new high
 * score is compared with the threshold of the profile's current level, and the level moves up
 * until its threshold is out of reach; a vehicle that starts running reports the level being
 * played. The current level lives in the profile, so this component keeps no copy.
 */
#include "game/progression/level_unlocker.h"

#include <string>

#include "game/profile/player_profile.h"
#include "game/publisher_sdk/kovix_tracking.h"
#include "game/publisher_sdk/social_integration.h"
#include "platform/reachability/reachability.h"

namespace Levelling {

using PlayerControl::PlayerProfile;
using PlayerControl::Vehicle;

int64_t LevelUnlocker::GetScoreByLevel(int64_t level) {
  LevelUnlocker* live = _instance.get();
  if (live && live->_levelProgression) return live->_levelProgression->GetScoreByLevel(level);
  // The step and clamp level are the built-in ones here, but GetScoreByLevel still reads the two
  // growth settings.
  LevelProgression defaults;
  return defaults.GetScoreByLevel(level);
}

void LevelUnlocker::awake() {
  _instance = this;
  // OnHighScoreChanged uses the pointer without a test, so it must be set before start.
  if (!_levelProgression) _levelProgression = std::make_shared<LevelProgression>();
}

void LevelUnlocker::start() {
  _connectivity = zk::platform::Reachability::currentShared();
  zk::Ref<LevelUnlocker> self(this);
  PlayerProfile::HighScoreChanged
      .Subscribe([self](const int64_t& highscore) {
        if (self) self->OnHighScoreChanged(highscore);
      })
      .addTo(this);
  // Levels reached while this component did not exist (a cloud merge at start-up) complete now.
  OnHighScoreChanged(PlayerProfile::HighScore());
  Vehicle::StateChanged
      .Subscribe([self](const Vehicle::StateChange& change) {
        if (self) self->OnStateChanged(change);
      })
      .addTo(this);
}

void LevelUnlocker::onDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

// No reachability object counts as offline.
bool LevelUnlocker::connected() const { return _connectivity && _connectivity->isReachable(); }

void LevelUnlocker::OnHighScoreChanged(int64_t highscore) {
  int64_t level = PlayerProfile::CurrentLevel();
  if (highscore < _levelProgression->GetScoreByLevel(level)) return;
  int64_t threshold = 0;
  // With the default thresholds, a high score of 950 at level 1 completes levels 1, 2 and 3 (300,
  // 500, 900) and stops at level 4, which needs 1500. A threshold of 0 also ends the loop, so
  // zeroed settings give one level per call and not an endless climb.
  do {
    const std::string number = std::to_string(level);
    KovixSDK::KovixTracking::LevelComplete(number).Track(true);
    if (level <= LastReportedLevel && connected()) {
      KovixSDK::SocialIntegration::TrackLevelCompleted(level);
      KovixSDK::KovixTracking::CustomEvent(std::string(LevelConst) + number + std::string(LevelComplete)).Track(true);
    }
    // The events above name the completed level, so they come before the increment.
    level++;
    PlayerProfile::ChangeCurrentLevelTo(level, false);
    threshold = _levelProgression->GetScoreByLevel(level);
  } while (threshold != 0 && highscore >= threshold);
}

void LevelUnlocker::OnStateChanged(const Vehicle::StateChange& data) {
  if (data.newState != Vehicle::State::Running || !connected()) return;
  const int64_t level = PlayerProfile::CurrentLevel();
  const std::string number = std::to_string(level);
  KovixSDK::KovixTracking::LevelStart(number).Track(true);
  // Level 10 still sends "level_10_start"; level 11 sends just the general event.
  if (level <= LastReportedLevel)
    KovixSDK::KovixTracking::CustomEvent(std::string(LevelConst) + number + std::string(LevelStart)).Track(true);
}

}  // namespace Levelling
