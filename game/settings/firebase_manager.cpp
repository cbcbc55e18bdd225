/*
 * Keeps the remote configuration fresh and tells the game when it may proceed. StartInitialization
 * subscribes to the SDK's update event, and StartFetching then sets the defaults and starts two
 * independent routines: a short time-out and a repeating fetch. HasConfig turns true on whichever
 * comes first, an update or the time-out, so it does not prove that remote values have arrived.
 */
#include "game/settings/firebase_manager.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/world.h"
#include "engine/text/time_span.h"
#include "game/publisher_sdk/firebase_remote_config_helper.h"
#include "game/publisher_sdk/kovix.h"
#include "game/settings/settings_remote_adapter.h"
#include "platform/reachability/reachability.h"

namespace RuntimeSettings {
namespace {

auto firebaseManagerLog() { return zk::log::get("settings"); }

// HasConfig is static and would otherwise carry over into the next world.
const bool kResetRegisteredFirebaseManager =
    (zk::registerStaticReset([] { FirebaseManager::HasConfig = false; }), true);

bool networkReachable() {
  // A missing reachability service counts as no connection, so the fetch loop keeps waiting.
  zk::platform::Reachability* r = zk::platform::Reachability::current();
  return r && r->isReachable();
}

}  // namespace

void FirebaseManager::awake() {
  (void)kResetRegisteredFirebaseManager;
  _instance = this;
}

void FirebaseManager::onDestroy() {
  // The loop is registered with the world's dispatcher, so it is removed here by its id.
  if (_fetchLoop) world().dispatcher().removeRoutine(_fetchLoop);
  _configUpdated.dispose();
  if (_instance.get() == this) _instance.reset();
}

void FirebaseManager::StartInitialization() {
  FirebaseManager* self = _instance.get();
  if (!self) {
    firebaseManagerLog()->error("StartInitialization: there is no FirebaseManager");
    return;
  }
  if (self->_configUpdated.isActive()) return;  // one handler, subscribed once
  self->_configUpdated = KovixSDK::Kovix::Instance()
                             ->OnFirebaseRemoteConfigUpdated
                             .subscribe([](const zk::rx::Unit&) {
                               // The adapters are told first and the flag is set next, so
                               // listeners of NewConfigFetched find both already done.
                               SettingsRemoteAdapter::RemoteConfigFetched();
                               HasConfig = true;
                               NewConfigFetched.Fire();
                             })
                             .addTo(self);
}

int64_t FirebaseManager::CacheExpirationTicks(const FirebaseSettings& s) {
  auto span = zk::text::TimeSpan::fromHms(s.RefreshHours, s.RefreshMinutes, s.RefreshSeconds);
  // Parts that form no valid time span fall back to 12 hours. A setting of 0:30:0 gives
  // 18000000000 ticks.
  return span ? span->ticks() : 12 * zk::text::kTicksPerHour;
}

void FirebaseManager::StartFetching(const KovixSDK::BoxedMap& defaults) {
  FirebaseManager* self = _instance.get();
  if (!self) {
    firebaseManagerLog()->error("StartFetching: there is no FirebaseManager");
    return;
  }
  KovixSDK::Kovix::Instance()->GetFirebaseRemoteConfig().SetDefaults(defaults);
  self->startRoutine(self->ConfigTimeoutRoutine());
  self->StartFetchLoop();
}

zk::Routine FirebaseManager::ConfigTimeoutRoutine() {
  float timer = ConfigTimeout;
  while (timer > 0) {
    timer -= world().time().deltaTime;
    co_await zk::WaitFrame{};
  }
  // NewConfigFetched is not fired here, so code waiting on the signal alone learns nothing of the
  // time-out.
  HasConfig = true;
}

void FirebaseManager::StartFetchLoop() {
  // A repeated StartFetching replaces the running loop, so two never fetch side by side.
  if (_fetchLoop) world().dispatcher().removeRoutine(_fetchLoop);
  int32_t minutes = _firebaseSettings.FetchEachXMinutes;
  if (minutes <= 0) {
    // A period of zero would fetch every other frame.
    firebaseManagerLog()->warn("FetchEachXMinutes is {}; fetching every 15 minutes instead", minutes);
    minutes = 15;
  }
  // The dispatcher calls the lambda once a frame, so its place is kept in a step: true means call
  // again, false ends the loop.
  enum class Step { Top, WaitForConnection, Count };
  struct Loop {
    zk::Ref<FirebaseManager> self;
    float period;
    int64_t expiration;
    Step step = Step::Top;
    float timer = 0;
  };
  Loop loop{this, float(minutes) * 60.0f, CacheExpirationTicks(_firebaseSettings)};
  // Captured on its own because the countdown reads the time without checking that the component
  // still exists.
  zk::World* world = &this->world();
  _fetchLoop = world->dispatcher().addFrameRoutine([loop, world]() mutable {
    while (true) {
      switch (loop.step) {
        case Step::Top:
          if (!loop.self || !loop.self->isActiveAndEnabled()) return false;
          loop.step = Step::WaitForConnection;
          [[fallthrough]];
        case Step::WaitForConnection:
          if (!networkReachable()) return true;  // ask again next frame
          KovixSDK::Kovix::Instance()->RequestFirebaseRemoteConfig(loop.expiration);
          // The countdown starts only once a request has gone out: 15 minutes gives 900 seconds,
          // and time spent offline before the request does not count.
          loop.timer = loop.period;
          loop.step = Step::Count;
          [[fallthrough]];
        case Step::Count:
          if (loop.timer > 0) {
            loop.timer -= world->time().deltaTime;
            return true;
          }
          loop.step = Step::Top;  // one more frame, then the next fetch
          return true;
      }
    }
  });
}

}  // namespace RuntimeSettings
