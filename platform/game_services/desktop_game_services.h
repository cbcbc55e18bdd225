#pragma once
// Game services on a PC: one local account that signs in at once (offline too), achievements defined by
// the game with their step counts, and each account's progress in a JSON file under a folder of the data
// directory, written atomically on every report. The "system view" is a listing in the log.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/game_services/game_services.h"

namespace zk::platform {

struct DesktopGameServicesOptions {
  std::filesystem::path folder;  // holds <account>.json
  std::vector<AchievementDefinition> definitions;
  std::string account = "local-player";
};

// Definitions from a JSON array of {"id", "title", "description", "steps"}; problems are logged and the
// entry skipped.
std::vector<AchievementDefinition> loadAchievementDefinitions(const std::filesystem::path& file);

class DesktopGameServices : public GameServices {
 public:
  explicit DesktopGameServices(DesktopGameServicesOptions options);

  bool isAuthenticated() const override { return signedIn_; }
  bool isAvailable() const override { return true; }
  std::string playerId() const override { return signedIn_ ? options_.account : std::string(); }

  void authenticate(Completion done) override;
  void signOut(Completion done) override;
  void loadAchievements(AchievementsLoaded done) override;
  int stepsToComplete(std::string_view id) const override;
  void reportProgress(std::string_view id, double percent, Completion done) override;
  void showAchievements(std::function<void(const std::string& error)> done) override;
  std::vector<AchievementInfo> achievementList() const override;

  std::filesystem::path progressFile() const;

 private:
  const AchievementDefinition* definition(std::string_view id) const;
  void loadProgress();
  bool saveProgress(std::string* error);

  DesktopGameServicesOptions options_;
  bool signedIn_ = false;
  std::map<std::string, double, std::less<>> percent_;
  bool progressBlocked_ = false;  // the progress file could not be read or kept aside: not written this launch
};

}  // namespace zk::platform
