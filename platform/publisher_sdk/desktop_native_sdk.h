#pragma once
// The publisher SDK on a PC. It answers the native method names the game's bridge calls, and works
// offline:
// - remote configuration: defaults pushed by the game; a fetch reads remote_config.json in the data
//   directory (absent: no remote values). Offline only the fetch fails; reads keep answering with the last
//   fetched values or the defaults. With watchRemoteConfig, a change of the file (written, replaced or
//   removed) is fetched at the next pump and announced as a completed fetch, so a running game takes it;
// - server time from the system clock; offline the failure callback with the catalogue's error;
// - "trackEvent" appends one JSON line to events.jsonl in the data directory;
// - the consent check answers "true" (a PC has no native consent screen); "init" answers nothing;
// - the stored consent value, and stable generated user and device ids, in the stored preferences;
// - rewarded videos: a request loads one for a set time of real time before "AdAvailable" answers, and a
//   played video is used up, so the game meets "no video" between two; a playback sends "AdStart", then,
//   after its length, "AdFinished" with reason "close" (or "dismiss" when dismissed early). At a window the
//   ended video waits for the player's close (the on-screen player's close control);
// - every other method answers as an SDK with nothing to offer: a "not available" callback or nothing.
// Callbacks are queued and handed out by pump(), never inside the call that caused them.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/publisher_sdk/desktop_event_log.h"
#include "platform/publisher_sdk/desktop_remote_config.h"
#include "platform/publisher_sdk/file_change_watcher.h"
#include "platform/publisher_sdk/native_sdk.h"
#include "platform/reachability/reachability.h"

namespace zk {
class Preferences;
}

namespace zk::platform {

struct DesktopNativeSdkOptions {
  std::filesystem::path dataDir;               // where remote_config.json is read and events.jsonl written
  bool offline = false;                        // --offline: every network request fails
  std::shared_ptr<Reachability> reachability;  // consulted for every network request; null: online
  float rewardedVideoSeconds = 3;              // length of a playback
  float rewardedVideoLoadSeconds = 2;          // real time from a request to "AdAvailable"
  bool noVideos = false;                       // --no-videos: every request answers "AdNotAvailable"
  bool videoWaitsForClose = false;             // at a window: an ended video stays up until closeVideo()
  bool watchRemoteConfig = false;              // live tuning: fetch remote_config.json whenever it changes
  std::function<int64_t()> serverClock;        // the server time in Unix ms; empty: the system clock
};

class DesktopNativeSdk : public NativeSdk {
 public:
  static constexpr const char* kRemoteConfigFile = "remote_config.json";
  static constexpr const char* kEventsFile = "events.jsonl";
  // Stored-preference keys of the native side.
  static constexpr const char* kPrivValueKey = "KovixDesktop_PrivValue";
  static constexpr const char* kUserIdKey = "KovixDesktop_UserId";
  static constexpr const char* kDeviceIdKey = "KovixDesktop_DeviceId";

  explicit DesktopNativeSdk(DesktopNativeSdkOptions options);
  ~DesktopNativeSdk() override;

  std::optional<std::string> call(std::string_view method, std::span<const NativeArg> args) override;
  void setMessageReceiver(MessageReceiver receiver) override { receiver_ = std::move(receiver); }
  void pump(float realDeltaSeconds) override;

  bool online() const;
  void setOffline(bool offline) { options_.offline = offline; }
  // The rewarded video being shown, for an on-screen countdown; dismissing ends it without reward, closing
  // an ended one (videoEnded) reports it watched.
  bool videoPlaying() const { return video_ == Video::kPlaying; }
  float videoSecondsLeft() const { return videoPlaying() ? videoLeft_ : 0; }
  float videoLength() const { return std::max(0.0f, options_.rewardedVideoSeconds); }
  bool videoEnded() const { return videoPlaying() && videoLeft_ <= 0; }
  bool videoLoading() const { return video_ == Video::kLoading; }
  void dismissVideo();
  void closeVideo();
  size_t queuedCallbacks() const { return queue_.size(); }

 private:
  using Args = std::span<const NativeArg>;
  using Method = std::optional<std::string> (DesktopNativeSdk::*)(Args);
  enum class Video { kNone, kLoading, kLoaded, kPlaying };

  void post(std::string_view callback, std::string argument = {});
  Preferences& prefs();
  std::string stableId(const char* key);
  void finishVideo(const char* reason);

  std::optional<std::string> init(Args args);
  std::optional<std::string> checkPrivacyPolicy(Args args);
  std::optional<std::string> savePrivValue(Args args);
  std::optional<std::string> getPrivValue(Args args);
  std::optional<std::string> getKovixUserId(Args args);
  std::optional<std::string> getDeviceId(Args args);
  std::optional<std::string> setUserId(Args args);
  std::optional<std::string> getUserId(Args args);
  std::optional<std::string> requestRewardVideo(Args args);
  std::optional<std::string> playVideo(Args args);
  std::optional<std::string> trackEvent(Args args);
  std::optional<std::string> requestServerTime(Args args);
  std::optional<std::string> requestGameConfig(Args args);
  std::optional<std::string> requestFirebaseRemoteConfig(Args args);
  std::optional<std::string> setFirebaseRemoteConfigDefaults(Args args);
  std::optional<std::string> getFirebaseRemoteConfig(Args args);
  static const std::unordered_map<std::string_view, Method>& methods();

  DesktopNativeSdkOptions options_;
  DesktopRemoteConfig remoteConfig_;
  std::unique_ptr<FileChangeWatcher> configWatcher_;
  static constexpr float kWatchInterval = 0.25f;  // real seconds between two looks at the watched file
  float watchWait_ = 0;
  DesktopEventLog events_;
  MessageReceiver receiver_;
  struct Message {
    std::string callback;
    std::string argument;
  };
  // Callbacks wait here until the next pump; the pump delivers from the other buffer, so receivers may
  // post while it runs, and both keep their capacity: a steady stream of callbacks allocates nothing.
  std::vector<Message> queue_;
  std::vector<Message> delivering_;
  bool pumping_ = false;                        // a receiver that pumps again delivers nothing more in that pass
  std::unique_ptr<Preferences> detachedPrefs_;  // when no world is running
  std::string userId_;
  Video video_ = Video::kNone;
  float videoLeft_ = 0;
  float loadLeft_ = 0;
};

}  // namespace zk::platform
