/*
 * Switches between the sign-in and sign-out buttons by the login state, and sends a press to
 * AutoLogin when it can log in, otherwise to the no-internet popup.
 */
#include "game/ui/settings/auth_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/profile/auto_login.h"
#include "game/settings/no_internet_connection_pop_up.h"

namespace UI {

using PlayerControl::AutoLogin;

namespace {

// Skips a null object and calls setActive only on a change, since ShowState runs every frame.
void showOnly(zk::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->setActive(shown);
}

}  // namespace

void AuthButton::awake() {
  if (_loginBtn) _loginBtn->onClick.addListener([this] { OnLogin(); }, this);
  if (_signOutBtn) _signOutBtn->onClick.addListener([this] { OnSignOut(); }, this);
}

void AuthButton::ShowState() {
  const bool signedIn = AutoLogin::IsLoggedIn();
  showOnly(_signOutButtonGO, signedIn);
  showOnly(_loginButtonGO, !signedIn);
}

void AuthButton::OnLogin() {
  if (AutoLogin::CanLogin())
    AutoLogin::PerformLogin();
  else
    NoInternetConnectionPopUp::Show.Fire();
}

void AuthButton::OnSignOut() {
  if (AutoLogin::CanLogin())
    AutoLogin::PerformSignout();
  else
    NoInternetConnectionPopUp::Hide.Fire();
}

}  // namespace UI
