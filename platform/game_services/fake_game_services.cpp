/*
 * Plays the game services from values a test sets, with no platform behind it. authenticate()
 * follows the chosen answer: it calls back inside the call, or parks the callback until
 * completeAuthentication() runs it. Progress reports go into one list, which achievementList() and
 * reportedIds() read back in call order.
 */
#include "platform/game_services/fake_game_services.h"

namespace zk::platform {

void FakeGameServices::authenticate(Completion done) {
  authenticateCalls_++;
  switch (authAnswer_) {
    case Answer::Succeed:
      signedIn_ = true;
      if (done) done(true, {});
      break;
    case Answer::Fail:
      if (done) done(false, authError_);
      break;
    case Answer::Hold:
      heldAuth_.push_back(std::move(done));
      break;
  }
}

void FakeGameServices::completeAuthentication(bool success, const std::string& error) {
  // The list is moved out first: a callback that calls authenticate() again under Hold adds to the
  // fresh heldAuth_, not to the vector being looped over.
  auto held = std::move(heldAuth_);
  heldAuth_.clear();
  // Set before the callbacks run, so they already see the user signed in; a failure leaves the
  // flag as it was.
  if (success) signedIn_ = true;
  for (auto& done : held)
    if (done) done(success, error);
}

void FakeGameServices::signOut(Completion done) {
  signedIn_ = false;
  if (done) done(true, {});
}

void FakeGameServices::loadAchievements(AchievementsLoaded done) {
  fetchCalls_++;
  if (!done) return;
  if (fetchResult_)
    done(fetchResult_, {});
  else
    done(std::nullopt, "fetch failed");
}

int FakeGameServices::stepsToComplete(std::string_view id) const {
  auto it = steps_.find(id);
  return it == steps_.end() ? 1 : it->second;
}

void FakeGameServices::reportProgress(std::string_view id, double percent, Completion done) {
  reports_.push_back({std::string(id), percent});
  if (done) done(true, {});
}

void FakeGameServices::showAchievements(std::function<void(const std::string& error)> done) {
  if (done) done(signedIn_ ? std::string() : std::string("Not signed in"));
}

std::vector<AchievementInfo> FakeGameServices::achievementList() const {
  std::vector<AchievementInfo> out;
  for (const auto& r : reports_) out.push_back({r.id, r.id, {}, stepsToComplete(r.id), r.percent, r.percent >= 100});
  return out;
}

std::vector<std::string> FakeGameServices::reportedIds() const {
  std::vector<std::string> out;
  for (const auto& r : reports_) out.push_back(r.id);
  return out;
}

}  // namespace zk::platform
