#pragma once
// The settings screen's achievements button: shown only while the player is signed in (checked every frame
// while enabled); a press opens the game services' achievements view, and a view that cannot open (the
// services offline, say) shows the no-internet popup instead.
#include "engine/core/component.h"

namespace zk {
class GameObject;
}
namespace zk::ui {
class Button;
}

namespace UI {

class AchievementButton : public zk::Component {
 public:
  zk::GameObject* _showAchievementsGO = nullptr;  // not this component's own object, which keeps checking
  zk::ui::Button* _showAchievementsBtn = nullptr;

  void OnShowAchievements();

  void awake() override;
  void onEnable() override { ShowState(); }
  void update() override { ShowState(); }

 private:
  void ShowState();
};

}  // namespace UI
