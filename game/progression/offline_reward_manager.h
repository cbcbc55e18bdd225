#pragma once
// Offline earnings: while the game is closed or in the background the player earns soft currency. On start-up
// (two seconds in) and whenever the game comes back to the foreground, the minutes since the stored moment are
// added to the unclaimed ones, and the capped total becomes a reward whose per-minute rate falls linearly to 0 at
// the cap. Times come from the time keeper. The record moves forward on every calculation and store, so time
// spent in the game never counts; a launch without the record only stores its first moment.
//
// The record is written after the profile save that holds a claimed reward (a kill in between pays again at the
// next start rather than losing the claim); a record that cannot be read is kept aside and the launch counts as
// a first one; one that cannot be read at all is left alone and no reward is offered that launch.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/reactive/subscription.h"
#include "game/core/signal.h"
#include "game/progression/reward_package.h"
#include "game/run/vehicle.h"

namespace RuntimeSettings {
class GameSettings;
}

namespace OfflineReward {

class OfflineRewardManager : public zk::Component {
 public:
  static constexpr std::string_view DirName = "PersistentData";
  static constexpr std::string_view FileName = "daily.dat";
  static constexpr float InitializationDelay = 2.0f;  // seconds after the first frame

  static inline SignalsFramework::Signal<int64_t> NewRewardAvailable;  // a reward was computed (its amount)
  static inline SignalsFramework::Signal<> ClaimReward;
  static inline SignalsFramework::Signal<> ClaimRewardWithAds;
  // Set while a rewarded video for this reward plays: the focus loss it causes is not leaving the game.
  static inline bool IgnoreFocusEvents = false;

  static OfflineRewardManager* Instance() { return _instance.get(); }
  static std::filesystem::path FullPath();

  // c x ((2r - c x r / M) x 0.5) in 32-bit float, c = min(total, M), truncated toward zero; 0 for M <= 0.
  static int64_t RewardFor(int64_t totalMinutes, int32_t maxMinutes, float ratePerMinute);

  int64_t CurrentReward = 0;  // on offer; 0 after a claim
  // CurrentReward x the next video multiplier, in 32-bit float, rounded to the nearest (halves to even).
  int64_t CurrentRewardWithAds() const { return WithAds(CurrentReward); }
  static int64_t WithAds(int64_t reward);
  bool CalculatingReward = false;
  bool FirstRun = false;  // no record was found this launch

  void CheckRewards(bool initialRun);
  void CalculateReward(bool initialRun);
  void OnClaimReward();
  void OnClaimRewardWithAds();
  // Stores the current moment unless a calculation is waiting for the time keeper.
  void StoreState();

  const RewardPackage& Package() const { return _package; }
  bool IsInitialized() const { return _isInitialized; }
  // The launch's first calculation has run: a reward it found is on offer by now.
  bool LaunchCheckDone() const { return _launchCheckDone; }

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationFocus(bool focused) override;
  void onApplicationPause(bool paused) override;

 private:
  zk::Routine Initialize();
  void LoadPackage();
  void CalculateRewardAfterTime(bool initialRun);
  void Claim(bool withAds);
  void ClaimAfterTime(bool withAds);
  void StoreLastTime();
  // Writes the record now, or after the profile save that holds a claim not yet on disk.
  void Save();
  static void WritePackage(const RewardPackage& package);
  static void EnsureResetRegistered();

  static inline zk::Ref<OfflineRewardManager> _instance;
  static inline bool _rejectedFile = false;    // refused bytes, kept aside before the first write
  static inline bool _unreadableFile = false;  // read failed before any byte was judged: never written

  RewardPackage _package;
  RuntimeSettings::GameSettings* _settings = nullptr;
  PlayerControl::Vehicle::State _vehicleState = PlayerControl::Vehicle::State::Undefined;
  bool _isInitialized = false;
  bool _loaded = false;  // read once per launch; later loads keep the record in memory
  bool _launchCheckDone = false;
  bool _claimPending = false;            // a claim whose record waits for the profile save
  zk::rx::ScopedSubscription _sub;       // the calculation's wait for the time keeper
  zk::rx::ScopedSubscription _claimSub;  // a claim's wait, apart so a claim never strands a calculation
};

}  // namespace OfflineReward
