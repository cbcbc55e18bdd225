#pragma once
// The daily drop game: once per "dailyTimer" the player may drop a ball for soft currency. The manager keeps the
// moment of the last claim in "Persistence/DData.dat", judges availability by the publisher's server time when it
// answers (else the device clock), and tells the menu's daily-bonus button and its badge through the signals
// below. The claim record is written only after the profile save that holds the reward: a kill in between may
// pay the reward again, never lose it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/reactive/subscription.h"
#include "engine/serialization/document.h"
#include "game/core/signal.h"

namespace DailyReward {

struct DailyRewardContainer {
  // The last claim in Unix milliseconds, in the server's time scale when known; 0: never, or skipped.
  std::int64_t LastTimeUsed = 0;
};

class DailyRewardManager : public zk::Component {
 public:
  static constexpr std::string_view DirName = "Persistence";
  static constexpr std::string_view FileName = "DData.dat";
  static constexpr std::string_view ClassName = "DailyReward.DailyRewardContainer";
  static constexpr std::string_view ZeroTime = "00:00:00";

  static inline SignalsFramework::Signal<bool> IsAvailable;
  static inline SignalsFramework::Signal<std::string> TimeLeft;
  static inline SignalsFramework::Signal<> LaunchMiniGame;
  static inline SignalsFramework::Signal<> ClaimReward;
  static inline SignalsFramework::Signal<> ClaimRewardWithAds;
  static inline SignalsFramework::Signal<> GetAnotherGameTry;
  static inline SignalsFramework::Signal<std::int64_t> NewRewardAvailable;
  static inline SignalsFramework::Signal<std::int64_t> DailyRewardTimePopUp;
  // The time popup's back action while it exists (the back key closes the popup through it).
  static inline std::function<void()> DailyRewardTimePopUpClose;

  static DailyRewardManager* Instance() { return _instance; }

  std::int64_t CurrentReward = 0;

  std::int64_t DailyTimer() const;
  std::int64_t TimeDiffLeft() const { return DailyTimer() + _store->record.LastTimeUsed - _lastReceivedTime; }
  bool IsMinigameAvailable() const { return TimeDiffLeft() <= 0; }
  // What the daily-bonus button shows this frame: the interval is over.
  bool ReadyNow() const { return TimeLeftNow() < 0; }
  std::int64_t CurrentRewardWithAds() const;
  const DailyRewardContainer& Container() const { return _store->record; }

  // "HH:MM:SS" of a wait, whole days dropped (26 h reads 02:00:00).
  static std::string CountdownText(std::int64_t ms);
  static std::filesystem::path FullPath();
  static zk::nrbf::Document ToDocument(const DailyRewardContainer& record);
  static std::optional<DailyRewardContainer> FromDocument(const zk::nrbf::Document& doc, std::string* error = nullptr);

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;
  void onApplicationFocus(bool focused) override;

 private:
  // The record and what is known of its file; shared with a write still waiting for the profile's save, which
  // writes the record as it is then.
  struct Store {
    DailyRewardContainer record;
    bool rejectedFile = false;    // refused bytes: kept aside before the first write
    bool unreadableFile = false;  // nothing known of the file: never written over this launch
    void write();
  };

  void LoadContainer();
  void SaveContainer();
  // Subscribes `then` once to the next time answer, then asks for the time.
  void AskTime(std::function<void()> then);
  void RequestTime();
  void OnServerTime(std::int64_t serverMs);
  void OnServerTimeFailed();
  void OnLaunch();
  void OnClaim(bool withAds);
  void OnAnotherTry();
  zk::Routine Tick();
  void TickOnce();
  static std::int64_t DeviceNow();
  std::int64_t TimeLeftNow() const;
  static bool CountdownInView();

  static inline DailyRewardManager* _instance = nullptr;
  std::shared_ptr<Store> _store = std::make_shared<Store>();
  SignalsFramework::Signal<> _serverResponseReceived;
  // Carries whether the video was watched: deliveries come a frame later, when the flag may already tell of
  // a later video.
  SignalsFramework::Signal<bool> _adsResponseReceived;
  bool _adsWatched = false;
  std::int64_t _lastReceivedTime = 0;
  std::int64_t _lastServerTimeDifference = 0;
  bool _savedLastFrame = false;
  std::optional<bool> _lastReady;           // what IsAvailable last said
  std::optional<std::int64_t> _lastSecond;  // the whole second TimeLeft last showed (-1: ready)
  std::vector<zk::rx::Subscription> _subs;
};

}  // namespace DailyReward
