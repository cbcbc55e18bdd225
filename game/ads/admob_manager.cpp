#include "game/ads/admob_manager.h"

#include "engine/audio/audio_system.h"
#include "engine/core/reset_registry.h"
#include "engine/core/world.h"
#include "game/ads/no_video_available_pop_up.h"
#include "game/publisher_sdk/kovix.h"
#include "game/publisher_sdk/social_integration.h"
#include "game/run/custom_time.h"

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
  _adStarted = sdk->OnAdStarted.subscribe([this](const zk::rx::Unit&) { OnAdStarted(); });
  _adFinished = sdk->OnAdFinished.subscribe([this](const KovixSDK::KovixAdFinishedResponse& r) { OnAdFinished(r); });
  _showRewardedVideo = ShowRewardedVideo.Subscribe([this] { OnShowRewardedVideo(); });
  _reloadVideoRoutine = startRoutine(ReloadVideo());
}

void AdmobManager::onDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

// The buttons that ask for a video are switched off while none is ready, so a request without one comes from
// a caller that skipped the check: the player is told there is none (the popup closes by itself) rather than
// left tapping a button that does nothing.
void AdmobManager::OnShowRewardedVideo() {
  if (!IsVideoAvailable()) {
    Ads::NoVideoAvailablePopUp::Show.Fire();
    return;
  }
  KovixSDK::SocialIntegration::TrackAdClicked();
  kovix()->PlayVideo(std::nullopt, std::nullopt);
}

void AdmobManager::OnAdStarted() {
  zk::AudioSystem::of(world()).setListenerVolume(0);
  TimeManagement::CustomTime::SetLocalTimeScale(0);
}

void AdmobManager::OnAdFinished(const KovixSDK::KovixAdFinishedResponse& response) {
  zk::AudioSystem::of(world()).setListenerVolume(1);
  TimeManagement::CustomTime::SetLocalTimeScale(1);
  SetVideoAvailable(false);
  if (response.GetTypeAsEnum() != enumAdType::RewardVideo) return;
  if (response.reason == "close")
    RewardedVideoWatched.Fire();
  else if (response.reason == "dismiss")
    RewardedVideoClosed.Fire();
  kovix()->RequestRewardVideo(std::nullopt, std::nullopt);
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
