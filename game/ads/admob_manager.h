#pragma once
// Keeps one rewarded video loaded through the publisher SDK facade and tells the game whether one is
// available. Every other part of the game talks to videos through the static signals below; only this
// component talks to the facade.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/reactive/subscription.h"
#include "game/core/signal.h"

namespace KovixSDK {
class KovixImplementationBase;
struct KovixAdFinishedResponse;
}  // namespace KovixSDK

class AdmobManager : public zk::Component {
 public:
  static constexpr float ReloadDelay = 5.0f;  // seconds between load requests while no video is ready

  static inline SignalsFramework::Signal<> ShowRewardedVideo;     // a request to play
  static inline SignalsFramework::Signal<> RewardedVideoWatched;  // the video ran to its end
  static inline SignalsFramework::Signal<> RewardedVideoClosed;   // the video was dismissed early
  static inline SignalsFramework::Signal<bool> VideoAvailabilitiyChanged;

  static AdmobManager* Instance() { return _instance.get(); }
  static bool IsVideoAvailable() { return _isVideoAvailable; }
  // Fires VideoAvailabilitiyChanged only when the value changes.
  static void SetVideoAvailable(bool value);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  zk::Routine ReloadVideo();
  void OnShowRewardedVideo();
  void OnAdStarted();
  void OnAdFinished(const KovixSDK::KovixAdFinishedResponse& response);
  KovixSDK::KovixImplementationBase* kovix();

  static inline zk::Ref<AdmobManager> _instance;
  static inline bool _isVideoAvailable = false;
  KovixSDK::KovixImplementationBase* _kovixInstance = nullptr;
  zk::rx::ScopedSubscription _adAvailable;
  zk::rx::ScopedSubscription _adNotAvailable;
  zk::rx::ScopedSubscription _adStarted;
  zk::rx::ScopedSubscription _adFinished;
  zk::rx::ScopedSubscription _showRewardedVideo;
  zk::RoutineHandle _reloadVideoRoutine;
};
