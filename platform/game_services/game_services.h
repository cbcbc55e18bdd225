#pragma once
// The platform's game services: the player's account, achievements and their system view. Completions
// run on the main thread; a desktop or fake implementation may run them inside the call.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_services/achievement.h"

namespace zk::platform {

class GameServices {
 public:
  using Completion = std::function<void(bool success, const std::string& error)>;
  using AchievementsLoaded =
      std::function<void(std::optional<std::vector<AchievementRecord>> achievements, const std::string& error)>;

  virtual ~GameServices() = default;

  virtual bool isAuthenticated() const = 0;  // the local user is signed in
  virtual bool isAvailable() const = 0;      // sign-in can be attempted
  virtual std::string playerId() const = 0;  // empty while nobody is signed in

  virtual void authenticate(Completion done) = 0;
  virtual void signOut(Completion done) = 0;
  // No list (nullopt) when the fetch failed.
  virtual void loadAchievements(AchievementsLoaded done) = 0;
  // 0 for an id the services do not know.
  virtual int stepsToComplete(std::string_view id) const = 0;
  virtual void reportProgress(std::string_view id, double percent, Completion done) = 0;
  // Opens the system view; `done` gets an empty text when it closed normally.
  virtual void showAchievements(std::function<void(const std::string& error)> done) = 0;
  // The signed-in player's achievements with their progress (empty while signed out).
  virtual std::vector<AchievementInfo> achievementList() const = 0;

  // The process's services, or null before one is installed. Tearing down a world uninstalls it.
  static GameServices* current();
  static std::shared_ptr<GameServices> currentShared();
  static void setCurrent(std::shared_ptr<GameServices> services);
};

}  // namespace zk::platform
