/*
 * Turns time away into a soft-currency offer and keeps the record it is counted from. After a
 * delay, the first time update starts the launch check: load the record, ask for a fresh time, and
 * compute once it arrives. Regaining focus repeats the calculation, while losing focus, pausing or
 * being destroyed stores the latest known time. A claim also waits for a fresh time, credits the
 * profile and clears the minutes. Save and WritePackage then decide from the pending-claim and
 * file flags whether the record may be written, and when.
 */
#include "game/progression/offline_reward_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/world.h"
#include "engine/text/rounding.h"
#include "game/profile/player_profile.h"
#include "game/profile/save_file.h"
#include "game/profile/time_keeper.h"
#include "game/rewards/reward_system.h"
#include "game/settings/game_settings.h"
#include "game/settings/settings.h"
#include "game/settings/settings_const.h"

namespace OfflineReward {

namespace {

auto offlineLog() { return zk::log::get("offline_reward"); }

using PlayerControl::PlayerProfile;
using PlayerControl::TimeKeeper;
using RuntimeSettings::SettingsConst;
using VehicleState = PlayerControl::Vehicle::State;

constexpr int64_t kMillisPerMinute = 60000;

}  // namespace

// The function-local static registers the reset once, however many managers awake.
void OfflineRewardManager::EnsureResetRegistered() {
  static const bool registered = (zk::registerStaticReset([] {
                                    IgnoreFocusEvents = false;
                                    _rejectedFile = false;
                                    _unreadableFile = false;
                                  }),
                                  true);
  (void)registered;
}

std::filesystem::path OfflineRewardManager::FullPath() {
  zk::World* w = zk::World::current();
  return (w ? w->dataDir() : std::filesystem::path()) / DirName / FileName;
}

int64_t OfflineRewardManager::RewardFor(int64_t totalMinutes, int32_t maxMinutes, float ratePerMinute) {
  if (maxMinutes <= 0) return 0;  // the rate would fall to 0 before the first minute
  const float c = float(std::min<int64_t>(totalMinutes, maxMinutes));
  const float m = float(maxMinutes);
  const float r = ratePerMinute;
  // The average of the rate at the first minute and at minute c, times c. With c = 60, M = 120 and
  // r = 2 this is 60 * ((4 - 1) * 0.5) = 90; at the cap, c = 120 gives 120, half of what the full
  // rate would pay.
  const float reward = c * ((2 * r - (c * r) / m) * 0.5f);
  return zk::text::truncToInt64(reward);
}

int64_t OfflineRewardManager::WithAds(int64_t reward) {
  const float multiplied = float(reward) * Rewards::RewardSystem::GetNextAdsMultiplier();
  return zk::text::roundToInt64(multiplied);
}

void OfflineRewardManager::awake() {
  EnsureResetRegistered();
  _instance = this;
  // Subscribed here and not after the delay, so a run begun in those first seconds is known to the
  // launch check.
  PlayerControl::Vehicle::StateChanged
      .Subscribe([this](const PlayerControl::Vehicle::StateChange& change) { _vehicleState = change.newState; })
      .addTo(this);
}

void OfflineRewardManager::start() { startRoutine(Initialize()); }

zk::Routine OfflineRewardManager::Initialize() {
  co_await zk::WaitSeconds{InitializationDelay};
  ClaimReward.Subscribe([this] { OnClaimReward(); }).addTo(this);
  ClaimRewardWithAds.Subscribe([this] { OnClaimRewardWithAds(); }).addTo(this);
  _settings = RuntimeSettings::Settings::GameSettings;
  _isInitialized = true;
  // Subscribed before the request, because without a network RequestServerTime fires the signals
  // before it returns.
  _sub = TimeKeeper::LastTimeDiffReceived.SubscribeFirst([this](const zk::rx::Unit&) { CheckRewards(true); });
  TimeKeeper::RequestServerTime();
}

void OfflineRewardManager::onDestroy() {
  StoreLastTime();
  if (_instance.get() == this) _instance.reset();
}

void OfflineRewardManager::onApplicationFocus(bool focused) {
  if (!_isInitialized || IgnoreFocusEvents) return;
  if (focused)
    CheckRewards(false);
  else
    StoreState();
}

void OfflineRewardManager::onApplicationPause(bool paused) {
  // Resuming does nothing here; the calculation on return belongs to onApplicationFocus.
  if (!_isInitialized || IgnoreFocusEvents || !paused) return;
  StoreState();
}

void OfflineRewardManager::LoadPackage() {
  if (_loaded) return;
  // Set before the read, so a failed read is not tried again in this launch.
  _loaded = true;
  const auto path = FullPath();
  PlayerControl::SaveFileRead file = PlayerControl::ReadSaveFile(path);
  switch (file.status) {
    case PlayerControl::SaveFileRead::Status::Missing:
      FirstRun = true;
      return;
    case PlayerControl::SaveFileRead::Status::Unreadable:
      // The unclaimed minutes are unknown, not absent: paying or writing over them would both be guesses.
      offlineLog()->error("{}; no offline reward this launch, and the file is not written", file.error);
      _unreadableFile = true;
      return;
    case PlayerControl::SaveFileRead::Status::Rejected:
    case PlayerControl::SaveFileRead::Status::Read:
      break;
  }
  // Holds the reader's reason for a rejected file; for a file that was read, FromDocument fills in
  // its own.
  std::string error = file.error;
  if (file.status == PlayerControl::SaveFileRead::Status::Read) {
    if (auto record = RewardPackage::FromDocument(file.document, &error)) {
      _package = *record;
      return;
    }
  }
  // Counted from 1970 the refused record would pay the cap; a first run pays nothing and starts counting now.
  offlineLog()->error("{}: {}; counted as a first run", path.string(), error);
  _rejectedFile = true;
  FirstRun = true;
}

void OfflineRewardManager::CheckRewards(bool initialRun) {
  LoadPackage();
  CalculateReward(initialRun);
}

void OfflineRewardManager::CalculateReward(bool initialRun) {
  // A trigger during the wait is dropped. Otherwise a focus gain could replace the launch check's
  // subscription and its initialRun flag.
  if (CalculatingReward) return;
  // Must precede the request: offline, the callback runs inside it and clears the flag, and
  // setting it afterwards would block later calculations.
  CalculatingReward = true;
  _sub = TimeKeeper::NewTimeReceived.SubscribeFirst(
      [this, initialRun](const zk::rx::Unit&) { CalculateRewardAfterTime(initialRun); });
  TimeKeeper::RequestServerTime();
}

void OfflineRewardManager::CalculateRewardAfterTime(bool initialRun) {
  // Cleared ahead of the early returns, so none of them leaves calculations blocked.
  CalculatingReward = false;
  if (initialRun) _launchCheckDone = true;
  if (_unreadableFile) return;
  // FirstRun stays set for the launch, so returning from the background pays nothing either until
  // the next start.
  if (FirstRun) {
    if (initialRun) {
      _package.LastRewardDateTime = TimeKeeper::LastTimeReceived;
      Save();
    }
    return;
  }
  // Read before the record moves forward two lines below; afterwards the old moment is gone.
  const int64_t last = _package.LastRewardDateTime;
  const int64_t d = TimeKeeper::LocalToServerDiff;
  _package.LastRewardDateTime = TimeKeeper::LastTimeReceived;
  // After a server answer the difference is in both terms and cancels, float rounding included.
  // With last = 1000000, server 1600000 and device 1605000, d is 5000 and the result is (1605000 -
  // 1005000) / 60000 = 10 minutes. Part minutes are cut off.
  const int64_t minutes = (TimeKeeper::LastTimeReceivedWithDiff() - (d + last)) / kMillisPerMinute;
  // A clock set back can make the minutes negative; -30 new with 10 saved gives 0, not a debt.
  const int64_t total = std::max<int64_t>(0, minutes + _package.TotalMinutes);

  if (_vehicleState != VehicleState::Undefined && _vehicleState != VehicleState::Ready) {
    // Left during a run: nothing for this absence, and the minutes saved up before are gone too.
    _package.TotalMinutes = 0;
    Save();
    return;
  }
  if (!_settings) {
    offlineLog()->error("no game settings; the offline reward is not computed");
    Save();
    return;
  }
  if (total < _settings->GetInt(SettingsConst::OfflineRewardMinimumMinutesForReward)) {
    Save();  // the new moment only: these minutes are not added
    return;
  }
  // Stored without the cap, which RewardFor applies, so the saved total can exceed the paid
  // minutes.
  _package.TotalMinutes = total;
  const float initial = _settings->GetFloat(SettingsConst::OfflineEarningInitial);
  const float multiplier = _settings->GetFloat(SettingsConst::OfflineEarningMultiplier);
  const int32_t level = PlayerProfile::GetUpgradeLevel(SettingsConst::OfflineEarningAbilityId);
  // Each upgrade level adds a share of the initial rate: initial 2, multiplier 0.5 and level 3
  // give 2 + 0.5 * 6 = 5 per minute.
  const float rate = initial + multiplier * (initial * float(level));
  const int64_t reward = RewardFor(total, _settings->GetInt(SettingsConst::OfflineRewardMaxMinutes), rate);
  // Set before the signal fires, since a listener may read the offer or claim it at once, and a
  // claim on 0 is ignored.
  CurrentReward = reward;
  offlineLog()->info("{} minutes away unclaimed: a reward of {}", total, reward);
  NewRewardAvailable.Fire(reward);
  Save();
}

void OfflineRewardManager::OnClaimReward() { Claim(false); }

void OfflineRewardManager::OnClaimRewardWithAds() { Claim(true); }

void OfflineRewardManager::Claim(bool withAds) {
  _claimSub =
      TimeKeeper::NewTimeReceived.SubscribeFirst([this, withAds](const zk::rx::Unit&) { ClaimAfterTime(withAds); });
  TimeKeeper::RequestServerTime();
}

void OfflineRewardManager::ClaimAfterTime(bool withAds) {
  if (CurrentReward <= 0) {
    // A second claim of one offer: it would count a collection for the video multiplier again.
    offlineLog()->warn("a claim with no offline reward on offer; ignored");
    return;
  }
  const int64_t amount = withAds ? CurrentRewardWithAds() : CurrentReward;
  // The profile is credited before anything is cleared, so a refusal leaves the offer and its
  // minutes intact for another claim.
  if (!PlayerProfile::AddSoftCurrency(amount)) {
    offlineLog()->error("the profile refused the offline reward of {}; it stays on offer", amount);
    return;
  }
  // The amount is already fixed here; counting the video first could change the multiplier it was
  // offered with.
  Rewards::RewardSystem::IncrementRewardedVideoWatches(withAds);
  offlineLog()->info("offline reward of {} collected{}", amount, withAds ? " with a video" : "");
  _package.TotalMinutes = 0;
  _package.LastRewardDateTime = withAds ? TimeKeeper::LastTimeReceived : TimeKeeper::LastTimeReceivedWithDiff();
  CurrentReward = 0;
  // Set before Save, which would otherwise write the cleared record without waiting for the
  // profile.
  _claimPending = true;
  Save();
}

void OfflineRewardManager::StoreState() {
  // The waiting calculation still needs the old moment; storing the present one would erase the
  // absence it is about to count.
  if (CalculatingReward) return;
  StoreLastTime();
}

void OfflineRewardManager::StoreLastTime() {
  // Before the first load the record in memory is the empty one: writing it would lose the unclaimed minutes.
  if (!_loaded) return;
  // This is the time of the last update, not of this call, so it can lag by about a refresh
  // period.
  _package.LastRewardDateTime = TimeKeeper::LastTimeReceived;
  Save();
}

void OfflineRewardManager::Save() {
  if (_unreadableFile) return;
  if (!_claimPending) {
    WritePackage(_package);
    return;
  }
  // Until the profile holds the claim, every later state waits behind it too: written alone it would say
  // "claimed" as well.
  if (!PlayerProfile::Instance()) {
    offlineLog()->warn("{} is not written: the profile that holds the claim is gone unsaved", FileName);
    return;
  }
  zk::Ref<OfflineRewardManager> self(this);
  // The record is captured by value, so later changes stay out of this write. WritePackage is
  // static and runs even if the manager is gone by then; just the flag needs a live one.
  PlayerProfile::SaveAfterProfile(FileName, [self, package = _package] {
    WritePackage(package);
    if (OfflineRewardManager* m = self.get()) m->_claimPending = false;
  });
}

void OfflineRewardManager::WritePackage(const RewardPackage& package) {
  if (_unreadableFile) return;
  const auto path = FullPath();
  if (_rejectedFile) {
    // Cleared first, so the old file is set aside once. An empty result means that did not work,
    // and writing stays off from then on.
    _rejectedFile = false;
    if (PlayerControl::KeepRejectedFile(path).empty()) {
      _unreadableFile = true;  // written over, the refused file would be lost
      return;
    }
  }
  std::string error;
  if (!PlayerControl::WriteSaveFile(path, package.ToDocument(), &error))
    offlineLog()->error("cannot save the offline reward: {}", error);
}

}  // namespace OfflineReward
