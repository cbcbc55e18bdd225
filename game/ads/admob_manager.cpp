#include "game/ads/admob_manager.h"

#include "engine/core/reset_registry.h"
#include "game/publisher_sdk/kovix.h"

namespace {

using KovixSDK::enumAdType;

// Availability is process-wide, not tied to the component: each world starts without a video.
void registerAvailabilityReset() {
  static const bool registered = (zk::registerStaticReset([] { AdmobManager::SetVideoAvailable(false); }), true);
  (void)registered;
}

}  // namespace

void AdmobManager::SetVideoAvailable(bool value) {
  registerAvailabilityReset();
  if (_isVideoAvailable == value) return;
  _isVideoAvailable = value;
  VideoAvailabilitiyChanged.Fire(value);
}

// The facade is asked on every use rather than held: installing a native SDK replaces the instance.
KovixSDK::KovixImplementationBase* AdmobManager::kovix() { return KovixSDK::Kovix::Instance(); }

void AdmobManager::awake() { _instance = this; }

void AdmobManager::start() {
  KovixSDK::KovixImplementationBase* sdk = kovix();
  // Assigning ends the previous registration first, so a restart never listens twice.
  _adAvailable = sdk->OnAdAvailable.subscribe([](const enumAdType& type) {
    if (type == enumAdType::RewardVideo) SetVideoAvailable(true);
  });
  _adNotAvailable = sdk->OnAdNotAvailable.subscribe([](const enumAdType& type) {
    if (type == enumAdType::RewardVideo) SetVideoAvailable(false);
  });
  _reloadVideoRoutine = startRoutine(ReloadVideo());
}

void AdmobManager::onDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

// Runs while the manager's object is active: deactivating the object stops its routines for good.
zk::Routine AdmobManager::ReloadVideo() {
  SetVideoAvailable(false);
  while (true) {
    while (IsVideoAvailable()) co_await zk::WaitFrame{};
    kovix()->RequestRewardVideo(std::nullopt, std::nullopt);
    co_await zk::WaitSeconds{ReloadDelay};
  }
}
