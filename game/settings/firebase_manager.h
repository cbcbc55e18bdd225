#pragma once
// Drives the remote configuration: pushes the defaults, gives the first fetch ConfigTimeout seconds before
// the game may go on without it, and asks for a fresh configuration every FetchEachXMinutes while the
// component lives, waiting for a connection when there is none.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reactive/subscription.h"
#include "game/core/signal.h"
#include "game/publisher_sdk/boxed_value.h"
#include "game/settings/firebase_settings.h"

namespace RuntimeSettings {

class FirebaseManager : public zk::Component {
 public:
  static constexpr float ConfigTimeout = 2.0f;

  FirebaseSettings _firebaseSettings;

  static inline bool HasConfig = false;
  // Fired after each remote configuration has arrived.
  static inline SignalsFramework::Signal<> NewConfigFetched;

  static FirebaseManager* Instance() { return _instance.get(); }
  // Subscribes to the facade's remote-config event.
  static void StartInitialization();
  // Pushes the defaults and starts the time-out and the fetch loop.
  static void StartFetching(const KovixSDK::BoxedMap& defaults);
  // RefreshHours:RefreshMinutes:RefreshSeconds as 100-ns ticks (12 h -> 432000000000).
  static int64_t CacheExpirationTicks(const FirebaseSettings& settings);

  void awake() override;
  void onDestroy() override;

 private:
  zk::Routine ConfigTimeoutRoutine();
  void StartFetchLoop();

  static inline zk::Ref<FirebaseManager> _instance;
  zk::rx::Subscription _configUpdated;
  uint64_t _fetchLoop = 0;
};

}  // namespace RuntimeSettings
