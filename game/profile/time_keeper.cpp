/*
 * Keeps the process-wide time values current from two sources. Refresh or an outside caller asks
 * for the server time and the answer comes back through the SDK's signals; with no network, or
 * after a failed request, the device clock stands in. Both paths store their values first, then
 * fire LastTimeDiffReceived and finally NewTimeReceived, so listeners of the last one see a
 * complete update. StartInitialization works on the live instance, so awake has to run before it.
 */
#include "game/profile/time_keeper.h"

#include <chrono>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "game/publisher_sdk/kovix.h"
#include "platform/reachability/reachability.h"

namespace PlayerControl {
namespace {

auto timeKeeperLog() { return zk::log::get("time"); }

int64_t systemUnixMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The device-clock fallback is reported once, and again only after a server answer came in between.
bool gFallbackReported = false;

void reportFallback(const char* why) {
  if (gFallbackReported) return;
  gFallbackReported = true;
  timeKeeperLog()->info("{}: time keeping follows the device clock", why);
}

// The comma expression registers the reset during static initialization; the bool only gives the
// call a place to run.
const bool kResetRegistered = (zk::registerStaticReset([] { TimeKeeper::ResetStatics(); }), true);

}  // namespace

void TimeKeeper::ResetStatics() {
  CurrentLocalTime = 0;
  CurrentServerTime = 0;
  LastTimeReceived = 0;
  LocalToServerDiff = 0;
  _lastTimeReceivedWithDiff = 0;
  DeviceClock = systemUnixMillis;
  gFallbackReported = false;
}

void TimeKeeper::awake() {
  (void)kResetRegistered;
  // A clock installed earlier, such as a test's, is kept.
  if (!DeviceClock) DeviceClock = systemUnixMillis;
  _instance = this;
}

void TimeKeeper::onDestroy() {
  // Another instance may have taken the slot in its own awake, so only the current holder clears
  // it.
  if (_instance.get() == this) _instance.reset();
}

void TimeKeeper::SetLastTimeReceivedWithDiff(int64_t value) {
  _lastTimeReceivedWithDiff = value;
  LastTimeDiffReceived.Fire();
}

// The static entry points can run before awake, and calling an empty std::function throws, hence
// the second choice.
void TimeKeeper::SetLocalTime() { CurrentLocalTime = DeviceClock ? DeviceClock() : systemUnixMillis(); }

void TimeKeeper::SetLastToLocal() {
  SetLocalTime();
  LastTimeReceived = CurrentLocalTime;
  SetLastTimeReceivedWithDiff(LastTimeReceived);
  NewTimeReceived.Fire();
}

void TimeKeeper::OnServerTimeSuccess(int64_t unixTimestamp) {
  gFallbackReported = false;
  CurrentServerTime = unixTimestamp;
  SetLocalTime();
  LastTimeReceived = CurrentServerTime;
  // Through a 32-bit float, as the clock has always done: exact below 2^24 ms, 24 significant bits above.
  const float diff = float(CurrentLocalTime - CurrentServerTime);
  LocalToServerDiff = int64_t(std::fabs(diff));
  // With the server at 100000 and the device at 105000 the difference is 5000 and the sum 105000.
  // The sign is dropped, so a device at 95000 gives 105000 too.
  SetLastTimeReceivedWithDiff(LastTimeReceived + LocalToServerDiff);
  NewTimeReceived.Fire();
}

void TimeKeeper::OnServerTimeFailed(const KovixSDK::KovixErrorMessage& error) {
  // reportFallback tests the flag itself; testing it here as well spares building the message on
  // each failed retry.
  if (!gFallbackReported) reportFallback(("the server time request failed (" + error.name + ")").c_str());
  SetLastToLocal();
}

void TimeKeeper::RequestServerTime_Internal() {
  zk::platform::Reachability* reachability = zk::platform::Reachability::current();
  if (reachability && reachability->isReachable()) {
    // Nothing is updated yet on this path: the handlers attached in StartInitialization do it when
    // the answer arrives. The offline path below updates before it returns, so callers must
    // subscribe before they ask.
    KovixSDK::Kovix::Instance()->RequestServerTime();
    return;
  }
  reportFallback("no network");
  SetLastToLocal();
}

void TimeKeeper::RequestServerTime() { RequestServerTime_Internal(); }

void TimeKeeper::StartInitialization() {
  TimeKeeper* self = _instance.get();
  if (!self) {
    timeKeeperLog()->error("StartInitialization: there is no TimeKeeper");
    return;
  }
  self->_kovixInst = KovixSDK::Kovix::Instance();
  self->_kovixInst->OnServerTimeRequestSuccess.subscribe([](const int64_t& t) { OnServerTimeSuccess(t); }).addTo(self);
  self->_kovixInst->OnServerTimeRequestFailed
      .subscribe([](const KovixSDK::KovixErrorMessage& e) { OnServerTimeFailed(e); })
      .addTo(self);
  // Readers get a device time to work with until the first answer.
  SetLastToLocal();
  self->startRoutine(self->Refresh());
}

zk::Routine TimeKeeper::Refresh() {
  while (isActiveAndEnabled()) {
    RequestServerTime_Internal();
    float timer = RetryTimer;
    while (timer > 0) {
      timer -= world().time().deltaTime;
      co_await zk::WaitFrame{};
    }
    co_await zk::WaitFrame{};
  }
}

}  // namespace PlayerControl
