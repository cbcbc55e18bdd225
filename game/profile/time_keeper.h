#pragma once
// The game's one clock for "now", in Unix milliseconds: the publisher's server time when it answers, the
// device clock otherwise. All values are process-wide; the component drives a request every RetryTimer
// seconds of frame time (plus one frame), whether the last one succeeded or not.
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/signal.h"
#include "game/publisher_sdk/kovix_error_message.h"

namespace KovixSDK {
class KovixImplementationBase;
}

namespace PlayerControl {

class TimeKeeper : public zk::Component {
 public:
  static constexpr float RetryTimer = 20.0f;

  static inline int64_t CurrentLocalTime = 0;   // device clock at the last update
  static inline int64_t CurrentServerTime = 0;  // last server time received
  static inline int64_t LastTimeReceived = 0;   // server time after an answer, device time otherwise
  static inline int64_t LocalToServerDiff = 0;  // |device - server| at the last answer; kept by a fallback
  static int64_t LastTimeReceivedWithDiff() { return _lastTimeReceivedWithDiff; }
  static void SetLastTimeReceivedWithDiff(int64_t value);  // fires LastTimeDiffReceived

  static inline SignalsFramework::Signal<> NewTimeReceived;       // end of every update
  static inline SignalsFramework::Signal<> LastTimeDiffReceived;  // LastTimeReceivedWithDiff was set

  // The device's UTC clock in Unix milliseconds (replaceable for tests).
  static inline std::function<int64_t()> DeviceClock;

  static void StartInitialization();
  // Asks for a fresh time now; the update follows through NewTimeReceived.
  static void RequestServerTime();

  // Back to the values of a fresh process (tearing down a world does this).
  static void ResetStatics();

  void awake() override;
  void onDestroy() override;

 private:
  static void SetLocalTime();
  static void SetLastToLocal();
  static void OnServerTimeSuccess(int64_t unixTimestamp);
  static void OnServerTimeFailed(const KovixSDK::KovixErrorMessage& error);
  static void RequestServerTime_Internal();
  zk::Routine Refresh();

  static inline int64_t _lastTimeReceivedWithDiff = 0;
  static inline zk::Ref<TimeKeeper> _instance;
  KovixSDK::KovixImplementationBase* _kovixInst = nullptr;
};

}  // namespace PlayerControl
