#pragma once
// The settings screen's sign-in and sign-out buttons: one of the two is shown, by whether the player is
// signed in to the game services, checked every frame while enabled. Signing in from here is the way back
// to automatic sign-in after a failed one switched it off. Services that are unavailable (offline) show
// the no-internet popup on a sign-in press and hide it on a sign-out press.
#include "engine/core/component.h"

namespace zk {
class GameObject;
}
namespace zk::ui {
class Button;
}

namespace UI {

class AuthButton : public zk::Component {
 public:
  zk::GameObject* _loginButtonGO = nullptr;
  zk::GameObject* _signOutButtonGO = nullptr;
  zk::ui::Button* _loginBtn = nullptr;
  zk::ui::Button* _signOutBtn = nullptr;

  void OnLogin();
  void OnSignOut();

  void awake() override;
  void onEnable() override { ShowState(); }
  void update() override { ShowState(); }

 private:
  void ShowState();
};

}  // namespace UI
