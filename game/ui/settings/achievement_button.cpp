/*
 * Shows the achievements button by the sign-in state and turns a press into a request to the game
 * services. The no-internet popup is reached in two ways: at once when there are no services, or
 * later when the answer carries an error text.
 */
#include "game/ui/settings/achievement_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/profile/auto_login.h"
#include "game/settings/no_internet_connection_pop_up.h"
#include "platform/game_services/game_services.h"

namespace UI {

void AchievementButton::awake() {
  if (_showAchievementsBtn) _showAchievementsBtn->onClick.addListener([this] { OnShowAchievements(); }, this);
}

void AchievementButton::ShowState() {
  const bool shown = PlayerControl::AutoLogin::IsLoggedIn();
  // This runs every frame, so setActive is called only when the state differs.
  if (_showAchievementsGO && _showAchievementsGO->activeSelf() != shown) _showAchievementsGO->setActive(shown);
}

void AchievementButton::OnShowAchievements() {
  zk::platform::GameServices* services = zk::platform::GameServices::current();
  if (!services) {
    NoInternetConnectionPopUp::Show.Fire();
    return;
  }
  // The view may close after this button is gone: the answer holds nothing of it.
  services->showAchievements([](const std::string& error) {
    if (!error.empty()) NoInternetConnectionPopUp::Show.Fire();
  });
}

}  // namespace UI
