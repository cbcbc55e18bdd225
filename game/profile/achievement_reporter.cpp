/*
 * Keeps a local copy of the player's achievements and sends new completions to the game services.
 * Sign-in triggers a fetch; a failed fetch fires a signal that awake has tied to RefetchRoutine,
 * which waits and fetches again, so the cycle ends when a list arrives. ReportAchievement is
 * static and reaches the component through _instance, so it needs awake to have run.
 */
#include "game/profile/achievement_reporter.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/profile/auto_login.h"
#include "platform/game_services/game_services.h"

namespace PlayerControl {

using zk::platform::GameServices;

namespace {
auto achievementReporterLog() { return zk::log::get("achievements"); }
}  // namespace

// Clears the pointer only if it is still this object, so a newer component that has taken over
// stays registered.
AchievementReporter::~AchievementReporter() {
  if (_instance == this) _instance = nullptr;
}

void AchievementReporter::awake() {
  _instance = this;
  _achievementFetchingFailed.Subscribe([this] { startRoutine(RefetchRoutine()); }).addTo(this);
  AutoLogin::LoginSuccess.Subscribe([this] { FetchAchievements(); }).addTo(this);
  AutoLogin::SignoutSuccess.Subscribe([this] { _achievements.clear(); }).addTo(this);
}

void AchievementReporter::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

zk::Routine AchievementReporter::RefetchRoutine() {
  co_await zk::WaitSeconds{RefetchDelay};
  FetchAchievements();
}

void AchievementReporter::FetchAchievements() {
  GameServices* services = GameServices::current();
  if (!services) {
    _achievementFetchingFailed.Fire();
    return;
  }
  // The answer may come after the component has gone; the Ref then yields null and the answer is
  // dropped.
  zk::Ref<AchievementReporter> self(this);
  services->loadAchievements(
      [self](std::optional<std::vector<zk::platform::AchievementRecord>> list, const std::string& error) {
        AchievementReporter* r = self.get();
        if (!r) return;
        if (!list) {
          achievementReporterLog()->info("achievement fetch failed: {}; again in {} s", error, RefetchDelay);
          r->_achievementFetchingFailed.Fire();
          return;
        }
        // The new list replaces the old one whole, so achievements missing from it do not linger.
        r->_achievements.clear();
        for (auto& a : *list) r->_achievements[a.id] = a;
      });
}

void AchievementReporter::ReportAchievement(std::string_view achievementId, int currentStep,
                                            double completionPercentage) {
  if (!AutoLogin::IsLoggedIn()) return;
  AchievementReporter* r = _instance;
  if (!r) {
    achievementReporterLog()->error("no AchievementReporter; \"{}\" not reported", achievementId);
    return;
  }
  if (r->_localCompleted.count(achievementId)) return;
  if (auto it = r->_achievements.find(achievementId); it != r->_achievements.end() && it->second.completed) return;
  // Needs no null check: IsLoggedIn above is true only when the services exist.
  GameServices* services = GameServices::current();
  int steps = services->stepsToComplete(achievementId);
  if (steps < 1) {
    achievementReporterLog()->warn("the game services give \"{}\" {} steps; reporting it as one", achievementId, steps);
    steps = 1;
  }
  // Recorded before the answer is known, so a report that fails is logged but not sent again in
  // this process.
  r->_localCompleted.emplace(achievementId);
  // Progress is the clamped percentage scaled by the share of steps done: 100 at step 1 of 1 gives
  // 100, at step 1 of 4 gives 25. The check above keeps the divisor at 1 or more.
  double percent = std::clamp(completionPercentage, 0.0, 100.0) * currentStep / steps;
  std::string id(achievementId);
  services->reportProgress(achievementId, percent, [id](bool success, const std::string& error) {
    if (success)
      achievementReporterLog()->info("reported achievement \"{}\"", id);
    else
      achievementReporterLog()->warn("achievement \"{}\" not reported: {}", id, error);
  });
}

}  // namespace PlayerControl
