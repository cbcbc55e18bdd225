#pragma once
// Reports achievements to the game services, once per id and process, never one the fetched list already
// has completed, and only while signed in. Keeps the player's achievements as last fetched (fetched at
// sign-in, refetched every RefetchDelay seconds while a fetch fails, cleared at sign-out).
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/signal.h"
#include "platform/game_services/achievement.h"

namespace PlayerControl {

class AchievementReporter : public zk::Component {
 public:
  static constexpr float RefetchDelay = 5.0f;

  ~AchievementReporter() override;

  static AchievementReporter* Instance() { return _instance; }
  static void ReportAchievement(std::string_view achievementId, int currentStep, double completionPercentage);

  void FetchAchievements();
  const std::map<std::string, zk::platform::AchievementRecord, std::less<>>& Achievements() const {
    return _achievements;
  }
  bool ReportedThisProcess(std::string_view id) const { return _localCompleted.count(id) != 0; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  zk::Routine RefetchRoutine();

  static inline AchievementReporter* _instance = nullptr;
  // Ids reported during the run (the component lives for the whole run); survives sign-out.
  std::set<std::string, std::less<>> _localCompleted;
  std::map<std::string, zk::platform::AchievementRecord, std::less<>> _achievements;
  SignalsFramework::Signal<> _achievementFetchingFailed;
};

}  // namespace PlayerControl
