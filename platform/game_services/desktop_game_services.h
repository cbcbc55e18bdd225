#pragma once
// Game services on a PC: one local account that signs in at once, achievements defined by the game with
// their step counts, and each account's progress in a JSON file under a folder of the data directory,
// written atomically on every report. Like a phone's services they need the network: while the
// reachability service reports offline they are unavailable and every request fails with kOffline. The
// "system view" is the achievements view (DesktopAchievementsView) in the attached world, else a listing
// in the log.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs/modal_dialog.h"
#include "platform/game_services/game_services.h"

namespace zk {
class World;
}

namespace zk::platform {

class Reachability;

struct DesktopGameServicesOptions {
  std::filesystem::path folder;  // holds <account>.json
  std::vector<AchievementDefinition> definitions;
  std::string account = "local-player";
  std::shared_ptr<Reachability> reachability = nullptr;  // none: always online
};

// Definitions from a JSON array of {"id", "title", "description", "steps"}; problems are logged and the
// entry skipped.
std::vector<AchievementDefinition> loadAchievementDefinitions(const std::filesystem::path& file);

class DesktopGameServices : public GameServices {
 public:
  static constexpr const char* kOffline = "No network connection";

  explicit DesktopGameServices(DesktopGameServicesOptions options);
  // The world the achievements view opens in.
  void attach(World& world) { view_.attach(world); }
  bool viewOpen() const { return view_.isOpen(); }
  // Closes the achievements view as its button does (the back key of a screen manager); false when closed.
  bool closeAchievementsView() { return view_.answer(0); }

  bool isAuthenticated() const override { return signedIn_; }
  bool isAvailable() const override;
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
  ModalDialogSlot view_;
};

}  // namespace zk::platform
