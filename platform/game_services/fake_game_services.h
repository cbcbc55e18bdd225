#pragma once
// Game services for tests: availability, sign-in answers and fetched lists are whatever the test sets; a
// held answer waits until the test completes it; every report is recorded.
#include <map>
#include <string>
#include <vector>

#include "platform/game_services/game_services.h"

namespace zk::platform {

class FakeGameServices : public GameServices {
 public:
  enum class Answer { Succeed, Fail, Hold };

  struct Report {
    std::string id;
    double percent;
  };

  bool isAuthenticated() const override { return signedIn_; }
  bool isAvailable() const override { return available_; }
  std::string playerId() const override { return signedIn_ ? "fake-player" : std::string(); }

  void authenticate(Completion done) override;
  void signOut(Completion done) override;
  void loadAchievements(AchievementsLoaded done) override;
  int stepsToComplete(std::string_view id) const override;
  void reportProgress(std::string_view id, double percent, Completion done) override;
  void showAchievements(std::function<void(const std::string& error)> done) override;
  std::vector<AchievementInfo> achievementList() const override;

  void setAvailable(bool available) { available_ = available; }
  void setSignedIn(bool signedIn) { signedIn_ = signedIn; }
  void setAuthAnswer(Answer answer, std::string error = "sign-in refused") {
    authAnswer_ = answer;
    authError_ = std::move(error);
  }
  // Answers a held sign-in.
  void completeAuthentication(bool success, const std::string& error = {});
  // What a fetch answers: a list, or none (a failed fetch).
  void setFetchResult(std::optional<std::vector<AchievementRecord>> list) { fetchResult_ = std::move(list); }
  void setSteps(const std::string& id, int steps) { steps_[id] = steps; }

  int authenticateCalls() const { return authenticateCalls_; }
  int fetchCalls() const { return fetchCalls_; }
  const std::vector<Report>& reports() const { return reports_; }
  std::vector<std::string> reportedIds() const;

 private:
  bool available_ = true;
  bool signedIn_ = false;
  Answer authAnswer_ = Answer::Succeed;
  std::string authError_;
  std::vector<Completion> heldAuth_;
  std::optional<std::vector<AchievementRecord>> fetchResult_ = std::vector<AchievementRecord>{};
  std::map<std::string, int, std::less<>> steps_;
  std::vector<Report> reports_;
  int authenticateCalls_ = 0;
  int fetchCalls_ = 0;
};

}  // namespace zk::platform
