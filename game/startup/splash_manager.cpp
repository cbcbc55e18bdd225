/*
 * Runs the start-up as two coroutines linked by signals. Accepted consent starts Initialization,
 * and the profile's ready signal starts LoadGameScene, which polls two flags before it asks the
 * world for the scene. _phase records the progress and also keeps a repeated consent report from
 * starting a second run.
 */
#include "game/startup/splash_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/profile/auto_login.h"
#include "game/profile/player_profile.h"
#include "game/profile/time_keeper.h"
#include "game/publisher_sdk/kovix.h"
#include "game/settings/firebase_manager.h"
#include "game/settings/settings_manager.h"

namespace Startup {

namespace {
auto splashManagerLog() { return zk::log::get("startup"); }
}  // namespace

void SplashManager::start() {
  _consent = KovixSDK::Kovix::Instance()->OnPrivacyPolicyStatus.subscribe(
      [this](const bool& accepted) { OnPrivacyPolicyStatus(accepted); });  // ended in onDestroy
}

void SplashManager::onDestroy() {
  // Both handlers capture this, so their subscriptions must end before the component is gone.
  _consent.dispose();
  _profileReady.dispose();
}

void SplashManager::OnPrivacyPolicyStatus(bool accepted) {
  if (!accepted) {
    splashManagerLog()->info("consent not given; waiting");
    return;
  }
  // The facade initialises again on an accepted status and may report it again: start once.
  if (_phase != Phase::WaitingForConsent) return;
  // Leaving WaitingForConsent before the routine starts is what lets the guard above stop a second
  // report.
  _phase = Phase::Initializing;
  if (zk::GameObject* logo = kovixImage.get()) logo->setActive(false);
  startRoutine(Initialization());
}

zk::Routine SplashManager::Initialization() {
  RuntimeSettings::FirebaseManager::StartInitialization();
  _completedSteps = 1;
  co_await zk::WaitFrame{};
  RuntimeSettings::SettingsManager::StartInitialization();
  _completedSteps = 2;
  co_await zk::WaitFrame{};
  PlayerControl::TimeKeeper::StartInitialization();
  _completedSteps = 3;
  co_await zk::WaitFrame{};
  // Set before subscribing: the handler moves the phase on to WaitingForReadiness, and setting
  // this later could put it back.
  _phase = Phase::WaitingForProfile;
  _profileReady = PlayerControl::PlayerProfile::ProfileReady.SubscribeFirst([this](const SignalsFramework::Unit&) {
    _phase = Phase::WaitingForReadiness;
    startRoutine(LoadGameScene());
  });  // ended in onDestroy
  // The handler is attached first, so a profile that becomes ready during this call is still
  // noticed.
  PlayerControl::PlayerProfile::StartInitialization();
  _completedSteps = 4;
  co_await zk::WaitFrame{};
  PlayerControl::AutoLogin::RequestLogin();
  _completedSteps = 5;
}

zk::Routine SplashManager::LoadGameScene() {
  while (!(RuntimeSettings::SettingsManager::IsReady && RuntimeSettings::FirebaseManager::HasConfig))
    co_await zk::WaitFrame{};
  _phase = Phase::Loading;
  splashManagerLog()->info("loading scene {}", loadSceneIndex);
  auto load = world().loadSceneAsync(loadSceneIndex);
  while (!load->isDone()) co_await zk::WaitFrame{};
}

}  // namespace Startup
