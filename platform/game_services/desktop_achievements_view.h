#pragma once
// The desktop's achievements view, standing in for the system view of a phone's game services: a modal
// dialog of the game's own UI (see ModalDialog) with a scrolling list of every achievement, its description
// and its progress, closed by its button or the back key. Objects are named for scripts:
// "AchievementsView/Panel/CloseButton", each row "AchievementsView/Panel/Content/Rows/<achievement id>".
#include <string>
#include <vector>

#include "platform/dialogs/modal_dialog.h"
#include "platform/game_services/achievement.h"

namespace zk::platform {

struct AchievementsView {
  static constexpr const char* kRoot = "AchievementsView";
  static constexpr const char* kClose = "CloseButton";
  static constexpr float kListHeight = 480;  // the panel still fits a landscape canvas (1080 units high)
};

// "3 of 15 unlocked".
std::string achievementsSummary(const std::vector<AchievementInfo>& list);
ModalDialogSpec achievementsViewSpec(std::vector<AchievementInfo> list);

}  // namespace zk::platform
