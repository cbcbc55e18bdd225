#pragma once
// The multiplier a rewarded video offers for the next reward. Normally the base multiplier; every k-th offer
// adds the bonus on top. The position in that cycle is a small counter that lives for one launch: plain
// collections raise it up to k - 1 and hold it there, and collecting the bonus offer with a video starts the
// cycle again.
#include <cstdint>

namespace Rewards {

class RewardSystem {
 public:
  // M(n): "multiplierPerAds", plus "doubleMultiplierPerAds" when n > 0 is a multiple of k.
  static float GetMultiplier(int n);
  // The multiplier offered, and applied, for the next video: M(t + 1).
  static float GetNextAdsMultiplier();
  static float GetCurrentAdsMultiplier();
  // burndown: false after a plain collection, true after a video collection (which tracks its use first).
  static void IncrementRewardedVideoWatches(bool burndown);
  // "x4RewardUse" when offer n carried the bonus, else "x2RewardUse".
  static void TrackEvent(int videosToWatch);

  static int32_t TotalVideosWatched() { return _totalVideosWatched; }

 private:
  // "extraRewardPerVideoWatched"; values <= 0 read as 1, so the modulo never divides by zero.
  static int32_t Period();
  static bool CarriesBonus(int n);
  static void EnsureResetRegistered();

  static inline int32_t _totalVideosWatched = 0;
};

}  // namespace Rewards
