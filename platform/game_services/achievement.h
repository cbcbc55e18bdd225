#pragma once
// Achievements as the game services know them.
#include <string>

namespace zk::platform {

// What the services were set up with (on a phone: the store console).
struct AchievementDefinition {
  std::string id;  // the global id the game reports under
  std::string title;
  std::string description;
  int steps = 1;  // steps needed to complete it
};

// One entry of a player's achievements as a fetch returns it.
struct AchievementRecord {
  std::string id;
  bool completed = false;
};

// One line of the achievements list the game can show.
struct AchievementInfo {
  std::string id;
  std::string title;
  std::string description;
  int steps = 1;
  double percent = 0;  // 0..100
  bool completed = false;
};

}  // namespace zk::platform
