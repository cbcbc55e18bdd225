/*
 * Runs the sign-in to the game services and decides how each attempt ends. RequestLogin starts
 * SignInRoutine, which polls once a frame until the services are available, calls PerformLogin,
 * then waits for the answer or the deadline. The answer callback and the routine share the static
 * pair _attempt and _attemptOpen, and whichever gets true from DecideAttempt fires the outcome.
 * The stored automatic sign-in flag is switched off by a refused sign-in or a sign-out, but not by
 * a time-out.
 */
#include "game/profile/auto_login.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/world.h"
#include "game/profile/player_profile.h"
#include "platform/game_services/game_services.h"
#include "platform/reachability/reachability.h"

namespace PlayerControl {

using zk::platform::GameServices;

namespace {

auto autoLoginLog() { return zk::log::get("sign_in"); }

// Prefers the live component's world and falls back to the current one; null when there is
// neither, which the callers handle.
zk::Preferences* prefs() {
  zk::World* w = AutoLogin::Instance() ? &AutoLogin::Instance()->world() : zk::World::current();
  return w ? &w->preferences() : nullptr;
}

// Without a reachability service the device counts as online, so the start-up wait runs to its
// deadline instead of failing at once.
bool deviceOffline() {
  zk::platform::Reachability* r = zk::platform::Reachability::current();
  return r && !r->isReachable();
}

// The comma expression exists for its side effect: initialising this constant registers the reset.
const bool kResetRegistered = (zk::registerStaticReset([] { AutoLogin::ResetAttempts(); }), true);

}  // namespace

// The counter keeps counting: an answer still pending from an earlier world never matches a new attempt.
void AutoLogin::ResetAttempts() { _attemptOpen = false; }

AutoLogin::~AutoLogin() {
  if (_instance == this) _instance = nullptr;
}

void AutoLogin::awake() {
  (void)kResetRegistered;
  _instance = this;
}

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

// Without preferences to read, the answer is also true, so sign-in is tried.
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

// Matching the number rejects answers to replaced attempts; the open flag rejects a second
// outcome. If attempt 1 is pending when attempt 2 starts, a late answer to 1 fails the first test
// and leaves 2 open.
bool AutoLogin::DecideAttempt(uint64_t attempt) {
  if (attempt != _attempt || !_attemptOpen) return false;
  _attemptOpen = false;
  return true;
}

zk::Routine AutoLogin::SignInRoutine() {
  // With automatic sign-in off there is nothing to wait for, so the profile is released at once.
  if (!ShouldAutoLogin()) {
    PlayerProfile::SetProfileReady();
    co_return;
  }
  const double deadline = world().time().time + SignInTimeout;
  // Services that take the request and never complete it must not hold the game.
  std::optional<uint64_t> attempt;
  while (true) {
    if (!attempt && CanLogin()) {
      PerformLogin();
      // Read after PerformLogin, which has just raised the counter. If the services answered
      // within the call, the attempt is already closed and the next test leaves the loop in the
      // same frame.
      attempt = _attempt;
    }
    // Also leaves when a newer attempt has replaced this one. No SetProfileReady call is made on
    // this path, unlike the offline and time-out paths.
    if (attempt && !(_attemptOpen && _attempt == *attempt)) break;  // answered
    // Services that need the network cannot come while there is none: the launch does not wait for them.
    if (!attempt && deviceOffline()) {
      autoLoginLog()->warn("{}: the game services are unavailable; going on signed out", OfflineError);
      LoginFailed.Fire(std::string(OfflineError));
      PlayerProfile::SetProfileReady();
      break;
    }
    if (world().time().time >= deadline) {
      // Closes the attempt before LoginFailed fires, so a late answer cannot produce a second
      // outcome. The result can be ignored because the test above has just found the attempt open.
      if (attempt) DecideAttempt(*attempt);
      autoLoginLog()->warn("{} ({} s{}); going on signed out", TimeoutError, SignInTimeout,
                           attempt ? ", sign-in sent" : ", services unavailable");
      LoginFailed.Fire(std::string(TimeoutError));
      PlayerProfile::SetProfileReady();
      break;
    }
    co_await zk::WaitFrame{};
  }
}

void AutoLogin::PerformLogin() {
  // Set before the answer, so an attempt that times out leaves automatic sign-in on; a refusal
  // switches it off below, before listeners hear of it.
  SetShouldAutoLogin(true);
  const uint64_t attempt = ++_attempt;
  _attemptOpen = true;
  GameServices* services = GameServices::current();
  if (!services) {
    DecideAttempt(attempt);
    autoLoginLog()->warn("no game services; sign-in failed");
    SetShouldAutoLogin(false);
    LoginFailed.Fire("Game services unavailable");
    return;
  }
  services->authenticate([attempt](bool success, const std::string& error) {
    if (!DecideAttempt(attempt)) {
      autoLoginLog()->info("the game services answered a sign-in that had ended ({}); ignored",
                           success ? "signed in" : error);
      return;
    }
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
  // Switched off before the services are asked, so the choice holds even if the sign-out fails.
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
