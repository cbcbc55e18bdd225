/*
 * Decides when the daily game may be played, pays its reward and keeps the time of the last claim
 * on disk. Launches and claims first go through AskTime, which waits for one time answer, from the
 * server or from the device clock if that fails, and then runs the rest of the action. Tick
 * compares that clock with the stored claim and announces readiness and the countdown. The record
 * and its file flags live in _store, shared with writes that run after the profile save.
 */
#include "game/rewards/daily_reward_manager.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ads/admob_manager.h"
#include "game/minigame/daily_reward_time_pop_up.h"
#include "game/minigame/mini_game_mg1.h"
#include "game/profile/game_library.h"
#include "game/profile/player_profile.h"
#include "game/profile/save_file.h"
#include "game/profile/time_keeper.h"
#include "game/publisher_sdk/kovix.h"
#include "game/publisher_sdk/kovix_implementation_base.h"
#include "game/publisher_sdk/kovix_tracking.h"
#include "game/rewards/reward_system.h"
#include "game/settings/settings.h"
#include "game/settings/settings_const.h"
#include "game/ui/header/daily_bonus.h"
#include "game/ui/screens/branding_screen.h"
#include "platform/reachability/reachability.h"

namespace DailyReward {

namespace {

auto dailyLog() { return zk::log::get("daily_reward"); }

}  // namespace

std::int64_t DailyRewardManager::DeviceNow() {
  using PlayerControl::TimeKeeper;
  // A clock set on TimeKeeper replaces the system clock; both must count milliseconds since the
  // same epoch.
  if (TimeKeeper::DeviceClock) return TimeKeeper::DeviceClock();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t DailyRewardManager::DailyTimer() const {
  RuntimeSettings::GameSettings* game = RuntimeSettings::Settings::GameSettings;
  // Without settings the wait is 86400000 ms, which is 24 hours.
  return game ? game->GetLong(RuntimeSettings::SettingsConst::DailyTimer) : 86400000;
}

std::int64_t DailyRewardManager::CurrentRewardWithAds() const {
  const float m = Rewards::RewardSystem::GetNextAdsMultiplier();
  // For example, 25 * 1.5 = 37.5 pays 38, while 35 * 1.5 = 52.5 pays 52.
  return std::int64_t(std::nearbyint(float(CurrentReward) * m));  // halves to even (the default rounding mode)
}

// Drops the part below a second: 3725900 ms is 3725 s and reads 01:02:05. Hours wrap at 24, so
// whole days are not shown.
std::string DailyRewardManager::CountdownText(std::int64_t ms) {
  const std::int64_t s = ms / 1000;
  return fmt::format("{:02}:{:02}:{:02}", (s / 3600) % 24, (s / 60) % 60, s % 60);
}

std::filesystem::path DailyRewardManager::FullPath() {
  zk::World* w = zk::World::current();
  return (w ? w->dataDir() : std::filesystem::path()) / DirName / FileName;
}

zk::nrbf::Document DailyRewardManager::ToDocument(const DailyRewardContainer& record) {
  zk::nrbf::Document doc;
  zk::nrbf::ClassObject c{std::string(ClassName), std::string(PlayerControl::kGameLibrary)};
  c.add("LastTimeUsed", zk::nrbf::Value::int64(record.LastTimeUsed));
  doc.root = zk::nrbf::Value::object(doc.add(std::move(c)));
  return doc;
}

// Refuses a root of another class or a time that is not an integer. An absent LastTimeUsed is
// accepted and keeps the record's default. The error pointer may be null.
std::optional<DailyRewardContainer> DailyRewardManager::FromDocument(const zk::nrbf::Document& doc,
                                                                     std::string* error) {
  auto fail = [&](std::string why) -> std::optional<DailyRewardContainer> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const zk::nrbf::ClassObject* root = doc.rootClass();
  if (!root || root->typeName != ClassName) return fail("the root is not a " + std::string(ClassName));
  DailyRewardContainer record;
  if (const zk::nrbf::Value* v = root->get("LastTimeUsed")) {
    auto ms = v->isPrimitive() ? v->toInt64() : std::nullopt;
    if (!ms) return fail("LastTimeUsed is not an integer");
    record.LastTimeUsed = *ms;
  }
  return record;
}

void DailyRewardManager::LoadContainer() {
  using PlayerControl::SaveFileRead;
  SaveFileRead file = PlayerControl::ReadSaveFile(FullPath());
  // No file yet is normal: the default record stays and later writes are allowed.
  if (file.status == SaveFileRead::Status::Missing) return;
  if (file.status == SaveFileRead::Status::Unreadable) {
    // The last claim is unknown: the game is offered, but the file nobody has seen is not replaced.
    dailyLog()->error("{}; the daily game counts as ready and the file is not written", file.error);
    _store->unreadableFile = true;
    return;
  }
  // Covers two failures with one exit: a file whose content could not be parsed keeps the reader's
  // message, and a parsed one of the wrong shape gets FromDocument's.
  std::string error = file.error;
  if (file.status == SaveFileRead::Status::Read) {
    if (auto record = FromDocument(file.document, &error)) {
      _store->record = *record;
      return;
    }
  }
  dailyLog()->error("{}: {}; the daily game counts as ready", FullPath().string(), error);
  _store->rejectedFile = true;
}

void DailyRewardManager::Store::write() {
  zk::World* w = zk::World::current();
  if (unreadableFile || !w || w->dataDir().empty()) return;  // no data folder: the record lives in memory only
  // The refused file is set aside once, just before the first write that would replace it. If no
  // copy can be kept, unreadableFile blocks this and later writes.
  if (rejectedFile) {
    rejectedFile = false;
    if (PlayerControl::KeepRejectedFile(FullPath()).empty()) {
      unreadableFile = true;  // written over, the refused file would be lost
      return;
    }
  }
  std::string error;
  if (!PlayerControl::WriteSaveFile(FullPath(), ToDocument(record), &error))
    dailyLog()->error("cannot save the daily reward: {}", error);
}

void DailyRewardManager::SaveContainer() {
  // TickOnce clears this flag, so several calls between two ticks queue a single write.
  if (_savedLastFrame) return;
  _savedLastFrame = true;
  // The write waits for the profile save of this frame: the record must never say "claimed" for a reward the
  // profile on disk does not hold. It writes the record as it is by then, so a later change in the same frame
  // is not lost to the once-a-frame rule.
  PlayerControl::PlayerProfile::SaveAfterProfile(FileName, [store = _store] { store->write(); });
}

void DailyRewardManager::awake() {
  _instance = this;
  LoadContainer();
  _lastReceivedTime = DeviceNow();
}

// All subscriptions are made before the first time request, so even an immediate answer is heard.
void DailyRewardManager::start() {
  _subs.push_back(ClaimReward.Subscribe([this] { OnClaim(false); }));
  _subs.push_back(ClaimRewardWithAds.Subscribe([this] { OnClaim(true); }));
  _subs.push_back(GetAnotherGameTry.Subscribe([this] { OnAnotherTry(); }));
  _subs.push_back(NewRewardAvailable.Subscribe([this](const std::int64_t& r) { CurrentReward = r; }));
  if (KovixSDK::KovixImplementationBase* kovix = KovixSDK::Kovix::Instance()) {
    _subs.push_back(kovix->OnServerTimeRequestSuccess.subscribe([this](const int64_t& t) { OnServerTime(t); }));
    _subs.push_back(kovix->OnServerTimeRequestFailed.subscribe(
        [this](const KovixSDK::KovixErrorMessage&) { OnServerTimeFailed(); }));
  }
  _subs.push_back(AdmobManager::RewardedVideoWatched.Subscribe([this] {
    _adsWatched = true;
    _adsResponseReceived.Fire(true);
  }));
  _subs.push_back(AdmobManager::RewardedVideoClosed.Subscribe([this] {
    _adsWatched = false;
    _adsResponseReceived.Fire(false);
  }));
  // Launching is subscribed after the answers it depends on.
  _subs.push_back(LaunchMiniGame.Subscribe([this] { OnLaunch(); }));
  if (KovixSDK::KovixImplementationBase* kovix = KovixSDK::Kovix::Instance()) kovix->RequestServerTime();
  startRoutine(Tick());
}

void DailyRewardManager::onDestroy() {
  // Queued while the object is still whole; the subscriptions are released afterwards.
  SaveContainer();
  for (auto& s : _subs) s.dispose();
  _subs.clear();
  if (_instance == this) _instance = nullptr;
}

void DailyRewardManager::onApplicationPause(bool paused) {
  if (paused) SaveContainer();
}

void DailyRewardManager::onApplicationFocus(bool focused) {
  if (!focused) SaveContainer();
}

// Ends for good once the component is inactive or disabled, since only start launches it.
zk::Routine DailyRewardManager::Tick() {
  while (isActiveAndEnabled()) {
    TickOnce();
    co_await zk::WaitFrame{};
  }
}

// Positive while waiting. With a 24 hour timer and a claim one hour ago it gives 82800000 ms, or
// 23 hours. A LastTimeUsed of 0 gives a large negative number, so the game is ready.
std::int64_t DailyRewardManager::TimeLeftNow() const {
  return DailyTimer() + _store->record.LastTimeUsed - (DeviceNow() + _lastServerTimeDifference);
}

bool DailyRewardManager::CountdownInView() {
  if (MiniGame::DailyRewardTimePopUp::ActiveNow) return true;
  UI::BrandingScreen* menu = UI::BrandingScreen::Instance();
  return menu && menu->_dailyBonus && menu->_dailyBonus->IsShown();
}

void DailyRewardManager::TickOnce() {
  _savedLastFrame = false;
  const std::int64_t e = TimeLeftNow();
  // Strictly below zero: at exactly 0 the countdown still runs.
  const bool ready = e < 0;
  // Told on change only, and the countdown only while someone shows it: a delivery allocates, and steady
  // frames must not.
  if (!_lastReady || *_lastReady != ready) {
    _lastReady = ready;
    IsAvailable.Fire(ready);
  }
  if (!CountdownInView()) return;
  // -1 stands for ready and cannot clash with a countdown, whose seconds are 0 or more.
  const std::int64_t second = ready ? -1 : e / 1000;
  if (_lastSecond && *_lastSecond == second) return;
  _lastSecond = second;
  TimeLeft.Fire(ready ? std::string(ZeroTime) : CountdownText(e));
}

void DailyRewardManager::OnServerTime(std::int64_t serverMs) {
  _lastReceivedTime = serverMs;
  // Kept as an offset so later frames need no request: if the server is 60000 ms ahead,
  // TimeLeftNow adds 60000 to each device reading.
  _lastServerTimeDifference = serverMs - DeviceNow();
  _serverResponseReceived.Fire();
}

void DailyRewardManager::OnServerTimeFailed() {
  _lastServerTimeDifference = 0;
  _lastReceivedTime = DeviceNow();
  // A failure fires the same signal as a success, otherwise the action waiting in AskTime would
  // never run.
  _serverResponseReceived.Fire();
}

void DailyRewardManager::RequestTime() {
  zk::platform::Reachability* reachability = zk::platform::Reachability::current();
  KovixSDK::KovixImplementationBase* kovix = KovixSDK::Kovix::Instance();
  if (reachability && reachability->isReachable() && kovix) {
    kovix->RequestServerTime();
    return;
  }
  OnServerTimeFailed();
}

void DailyRewardManager::AskTime(std::function<void()> then) {
  // One-shot subscriptions that have fired are dropped here, which keeps the list from growing
  // with each request.
  std::erase_if(_subs, [](const zk::rx::Subscription& s) { return !s.isActive(); });
  // Must come before RequestTime, which can answer within the call when there is no connection.
  _subs.push_back(_serverResponseReceived.SubscribeFirst([fn = std::move(then)](const zk::rx::Unit&) { fn(); }));
  RequestTime();
}

void DailyRewardManager::OnLaunch() {
  AskTime([this] {
    MiniGame::MiniGameMg1* board = MiniGame::MiniGameMg1::Instance();
    // Asked only after the fresh time has arrived, so the decision does not rest on an old offset.
    if (IsMinigameAvailable()) {
      KovixSDK::KovixTracking::CustomEvent("miniGameStart").Track(true);
      if (board) board->ClickOnPlay();
    } else {
      if (board) board->ClickOnPlayTimePopUp();
      _lastSecond.reset();  // the popup's label hears the time at once
      DailyRewardTimePopUp.Fire(TimeDiffLeft());
    }
  });
}

void DailyRewardManager::OnClaim(bool withAds) {
  AskTime([this, withAds] {
    // Worked out before the watch count is raised, since the next multiplier may depend on it.
    const std::int64_t amount = withAds ? CurrentRewardWithAds() : CurrentReward;
    if (withAds) {
      PlayerControl::PlayerProfile::AddSoftCurrency(amount);
      Rewards::RewardSystem::IncrementRewardedVideoWatches(true);
    } else {
      Rewards::RewardSystem::IncrementRewardedVideoWatches(false);
      PlayerControl::PlayerProfile::AddSoftCurrency(amount);
    }
    dailyLog()->info("daily reward of {} claimed{}", amount, withAds ? " with a video" : "");
    // The time answer that led here has just set _lastReceivedTime, so the new wait counts from
    // this claim.
    _store->record.LastTimeUsed = _lastReceivedTime;
    SaveContainer();
    if (MiniGame::MiniGameMg1* board = MiniGame::MiniGameMg1::Instance()) board->QuitTheGame();
  });
}

void DailyRewardManager::OnAnotherTry() {
  // Subscribed before the video is requested. Only the first answer counts, so a close that
  // follows a completed watch changes nothing here.
  _subs.push_back(_adsResponseReceived.SubscribeFirst([this](const bool& watched) {
    if (!watched) return;  // closed early: nothing skipped
    _adsWatched = false;
    // Zero puts the last claim far in the past, which ends the wait before OnLaunch asks again.
    _store->record.LastTimeUsed = 0;
    SaveContainer();
    KovixSDK::KovixTracking::CustomEvent("miniGameTimerSkip").Track(true);
    OnLaunch();
  }));
  AdmobManager::ShowRewardedVideo.Fire();
}

}  // namespace DailyReward
