/*
 * Works out what a rewarded video pays and moves the counter behind it. The getters only read the
 * counter; collections move it through IncrementRewardedVideoWatches, so a caller has to take the
 * multiplier before reporting the collection. Settings are read again on each call, and without
 * them the period is 1 and the multiplier is 1.
 */
#include "game/rewards/reward_system.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "game/publisher_sdk/kovix_tracking.h"
#include "game/settings/monetization_settings.h"
#include "game/settings/settings.h"
#include "game/settings/settings_const.h"

namespace Rewards {

namespace {

using RuntimeSettings::SettingsConst;

RuntimeSettings::MonetizationSettings* monetization() {
  RuntimeSettings::MonetizationSettings* m = RuntimeSettings::Settings::MonetizationSettings;
  if (!m) {
    // Said once per world: the readers ask on every offer.
    static bool told = false;
    static const bool registered = (zk::registerStaticReset([] { told = false; }), true);
    (void)registered;
    if (!told) zk::log::get("rewards")->warn("no monetization settings: a video offers x1 and no bonus");
    told = true;
  }
  return m;
}

}  // namespace

// The initialiser of the local static registers the reset on the first call only, however often
// collections come.
void RewardSystem::EnsureResetRegistered() {
  static const bool registered = (zk::registerStaticReset([] { _totalVideosWatched = 0; }), true);
  (void)registered;
}

int32_t RewardSystem::Period() {
  RuntimeSettings::MonetizationSettings* m = monetization();
  const int32_t k = m ? m->GetInt(SettingsConst::ExtraRewardPerVideoWatched) : 1;
  return k <= 0 ? 1 : k;
}

bool RewardSystem::CarriesBonus(int n) { return n > 0 && n % Period() == 0; }

float RewardSystem::GetMultiplier(int n) {
  RuntimeSettings::MonetizationSettings* m = monetization();
  if (!m) return 1;
  const float base = m->GetFloat(SettingsConst::RewardMultiplierForAds);
  return CarriesBonus(n) ? base + m->GetFloat(SettingsConst::RewardDoubleMultiplierForAds) : base;
}

float RewardSystem::GetNextAdsMultiplier() { return GetMultiplier(_totalVideosWatched + 1); }

float RewardSystem::GetCurrentAdsMultiplier() { return GetMultiplier(_totalVideosWatched); }

void RewardSystem::IncrementRewardedVideoWatches(bool burndown) {
  EnsureResetRegistered();
  const int32_t t = _totalVideosWatched;
  const int32_t k = Period();
  const bool nextIsBonus = (t + 1) % k == 0;
  if (!burndown) {
    // With k = 3 the counter goes 0, 1, 2 and stays at 2, so offer 3 keeps its bonus. The t <= 0
    // test matters for k = 1, where it lets the counter leave 0 once and hold at 1.
    if (t <= 0 || !nextIsBonus) _totalVideosWatched = t + 1;
    return;
  }
  // Tracked before the reset below, because t + 1 is the offer just used. A video on an ordinary
  // offer leaves the counter where it was.
  TrackEvent(t + 1);
  if (t >= 1 && nextIsBonus) _totalVideosWatched = 0;
}

void RewardSystem::TrackEvent(int videosToWatch) {
  KovixSDK::KovixTracking::CustomEvent(CarriesBonus(videosToWatch) ? "x4RewardUse" : "x2RewardUse").Track(true);
}

}  // namespace Rewards
