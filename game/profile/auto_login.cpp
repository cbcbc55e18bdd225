#include "game/profile/auto_login.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/profile/player_profile.h"
#include "platform/game_services/game_services.h"

namespace PlayerControl {

using zk::platform::GameServices;

namespace {

auto autoLoginLog() { return zk::log::get("sign_in"); }

zk::Preferences* prefs() {
  zk::World* w = AutoLogin::Instance() ? &AutoLogin::Instance()->world() : zk::World::current();
  return w ? &w->preferences() : nullptr;
}

}  // namespace

AutoLogin::~AutoLogin() {
  if (_instance == this) _instance = nullptr;
}

void AutoLogin::awake() { _instance = this; }

void AutoLogin::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

bool AutoLogin::IsLoggedIn() {
  GameServices* s = GameServices::current();
  return s && s->isAuthenticated();
}

bool AutoLogin::CanLogin() {
  GameServices* s = GameServices::current();
  return s && s->isAvailable();
}

bool AutoLogin::ShouldAutoLogin() {
  zk::Preferences* p = prefs();
  return !p || p->getInt(std::string(AutoLoginConst), 1) != 0;
}

void AutoLogin::SetShouldAutoLogin(bool value) {
  if (zk::Preferences* p = prefs()) p->setInt(std::string(AutoLoginConst), value ? 1 : 0);
}

void AutoLogin::RequestLogin() {
  if (!_instance) {
    autoLoginLog()->error("no AutoLogin component; the profile goes on signed out");
    PlayerProfile::SetProfileReady();
    return;
  }
  _instance->startRoutine(_instance->SignInRoutine());
}

zk::Routine AutoLogin::SignInRoutine() {
  if (!ShouldAutoLogin()) {
    PlayerProfile::SetProfileReady();
    co_return;
  }
  const double deadline = world().time().time + SignInTimeout;
  bool attempted = false;
  // Watch the answer too: services that take the request and never complete it must not hold the game.
  auto answered = std::make_shared<bool>(false);
  auto answeredFlag = answered;
  // For as long as this routine runs (its frame goes when it ends or is stopped).
  zk::rx::ScopedSubscription watch = LoginSuccess.Subscribe([answeredFlag] { *answeredFlag = true; });
  zk::rx::ScopedSubscription watchFail =
      LoginFailed.Subscribe([answeredFlag](const std::string&) { *answeredFlag = true; });
  while (!*answered) {
    if (!attempted && CanLogin()) {
      attempted = true;
      PerformLogin();
    }
    if (world().time().time >= deadline && !*answered) {
      autoLoginLog()->warn("{} ({} s{}); going on signed out", TimeoutError, SignInTimeout,
                     attempted ? ", sign-in sent" : ", services unavailable");
      LoginFailed.Fire(std::string(TimeoutError));
      PlayerProfile::SetProfileReady();
      break;
    }
    co_await zk::WaitFrame{};
  }
  watch.dispose();
  watchFail.dispose();
}

void AutoLogin::PerformLogin() {
  SetShouldAutoLogin(true);
  GameServices* services = GameServices::current();
  if (!services) {
    autoLoginLog()->warn("no game services; sign-in failed");
    SetShouldAutoLogin(false);
    LoginFailed.Fire("Game services unavailable");
    return;
  }
  services->authenticate([](bool success, const std::string& error) {
    if (success) {
      autoLoginLog()->info("signed in");
      LoginSuccess.Fire();
    } else {
      autoLoginLog()->warn("sign-in failed: {}", error);
      SetShouldAutoLogin(false);
      LoginFailed.Fire(error);
    }
  });
}

void AutoLogin::PerformSignout() {
  SetShouldAutoLogin(false);
  GameServices* services = GameServices::current();
  if (!services) {
    SignoutFailed.Fire("Game services unavailable");
    return;
  }
  services->signOut([](bool success, const std::string& error) {
    if (success)
      SignoutSuccess.Fire();
    else
      SignoutFailed.Fire(error);
  });
}

}  // namespace PlayerControl
