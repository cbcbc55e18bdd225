/*
 * Answers the game's SDK calls on a PC by method name. call() runs a handler, or looks the name up
 * in tables of fixed refusals, errors and empty contents. Callbacks are not run inside call():
 * they are queued by post() and handed to the receiver by pump(), which the game must call each
 * frame. pump() also moves the simulated reward video through its states and looks for edits of
 * the remote configuration file. Ids and the privacy value are kept in the preferences, and events
 * go to the event log.
 */
#include "platform/publisher_sdk/desktop_native_sdk.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <unordered_set>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"

namespace zk::platform {
namespace {

auto desktopNativeSdkLog() { return log::get("publisher_sdk"); }

int64_t unixMillisNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The native side's error records (the game keeps the same catalogue).
std::string errorJson(int id, const char* name, const char* message) {
  // The ordered type writes the keys as inserted: id, name, message.
  nlohmann::ordered_json e;
  e["id"] = id;
  e["name"] = name;
  e["message"] = message;
  return json::dump(e);
}

// No value both when the argument is missing and when it holds another type. The view points into
// the caller's text, so it must be copied to outlive the call.
std::optional<std::string_view> textArg(std::span<const NativeArg> args, size_t i) {
  if (i < args.size())
    if (auto* s = std::get_if<std::string_view>(&args[i])) return *s;
  return std::nullopt;
}

// Requests an SDK with nothing to offer answers at once with its "not available" callback.
struct Refusal {
  const char* callback;
  const char* argument;
};
// The keys are views of string literals, which live as long as the program; a key built at run
// time would dangle.
const std::unordered_map<std::string_view, Refusal>& refusals() {
  static const std::unordered_map<std::string_view, Refusal> table = {
      {"requestMoreApps", {"AdNotAvailable", "MoreApps"}},
      {"playMoreApps", {"AdNotAvailable", "MoreApps"}},
      {"showInterstitial", {"AdNotAvailable", "Interstitial"}},
      {"requestBannerAd", {"AdNotAvailable", "Banner"}},
      {"requestDailyBonus", {"DailyBonusNotAvailable", ""}},
      {"requestSplashScreen", {"SplashScreenNotAvailable", ""}},
      {"requestPackages", {"PackagesNotAvailable", ""}},
      {"requestPromotions", {"PromotionsNotAvailable", ""}},
      {"requestTieredEvents", {"TieredEventsNotAvailable", ""}},
      {"requestAssetBundles", {"AssetBundlesNotAvailabl", ""}},
      {"requestLiveEvent", {"LiveEventNotAvailable", ""}},
  };
  return table;
}

// Requests that fail with an error record.
struct Failure {
  const char* callback;
  int id;
  const char* name;
  const char* message;
};
const std::unordered_map<std::string_view, Failure>& failures() {
  static const std::unordered_map<std::string_view, Failure> table = {
      {"requestImage", {"ImageLoadFailed", 17, "ImageLoadFailedError", "The image could not be loaded."}},
      {"userLogin", {"LoginFailed", 37, "SocialLoginServerError", "The login server could not be reached."}},
      {"requestUserData", {"UserDataError", 38, "UserDataServerError", "The user data server could not be reached."}},
  };
  return table;
}

// Getters of publisher content: empty content.
const std::unordered_map<std::string_view, std::string_view>& emptyAnswers() {
  // These names return a value at once and post nothing. An empty text here is still an answer,
  // unlike the nullopt that call() gives for names without one.
  static const std::unordered_map<std::string_view, std::string_view> table = {
      {"getConfigAll", "{}"},
      {"getConfigValue", ""},
      {"getAllPackages", "[]"},
      {"getPackage", ""},
      {"getUserProvider", ""},
      {"getDailyBonusConfig", "{}"},
      {"getImagePath", ""},
      {"getKovixGameData", "{}"},
      {"getAllPromotions", "[]"},
      {"getBundlePromotion", ""},
      {"getPackagePromotion", ""},
      {"getWallet", "{}"},
      {"getInventory", "{}"},
      {"getPrivateGameState", "{}"},
      {"getPublicGameState", "{}"},
      {"getLiveEventConfig", "{}"},
      {"getLiveEventStartDate", ""},
      {"getLiveEventEndDate", ""},
      {"getAllTieredEvents", "[]"},
      {"getTieredEventProgress", "{}"},
      {"getAssetBundles", "[]"},
      {"isLoggedIn", "false"},
      {"getLog", ""},
  };
  return table;
}

}  // namespace

// The methods with real behaviour. The four typed remote configuration getters share one handler,
// since each value goes back as text whatever its type.
const std::unordered_map<std::string_view, DesktopNativeSdk::Method>& DesktopNativeSdk::methods() {
  static const std::unordered_map<std::string_view, Method> table = {
      {"init", &DesktopNativeSdk::init},
      {"checkPrivacyPolicy", &DesktopNativeSdk::checkPrivacyPolicy},
      {"savePrivValue", &DesktopNativeSdk::savePrivValue},
      {"getPrivValue", &DesktopNativeSdk::getPrivValue},
      {"getKovixUserId", &DesktopNativeSdk::getKovixUserId},
      {"getDeviceId", &DesktopNativeSdk::getDeviceId},
      {"setUserId", &DesktopNativeSdk::setUserId},
      {"getUserId", &DesktopNativeSdk::getUserId},
      {"requestRewardVideo", &DesktopNativeSdk::requestRewardVideo},
      {"playVideo", &DesktopNativeSdk::playVideo},
      {"trackEvent", &DesktopNativeSdk::trackEvent},
      {"requestServerTime", &DesktopNativeSdk::requestServerTime},
      {"requestGameConfig", &DesktopNativeSdk::requestGameConfig},
      {"requestFirebaseRemoteConfig", &DesktopNativeSdk::requestFirebaseRemoteConfig},
      {"setFirebaseRemoteConfigDefaults", &DesktopNativeSdk::setFirebaseRemoteConfigDefaults},
      {"getStringFirebaseRemoteConfig", &DesktopNativeSdk::getFirebaseRemoteConfig},
      {"getBooleanFirebaseRemoteConfig", &DesktopNativeSdk::getFirebaseRemoteConfig},
      {"getDoubleFirebaseRemoteConfig", &DesktopNativeSdk::getFirebaseRemoteConfig},
      {"getLongFirebaseRemoteConfig", &DesktopNativeSdk::getFirebaseRemoteConfig},
  };
  return table;
}

// events_ is built from options_, not from the moved-from parameter, so options_ has to be
// declared before events_ in the class.
DesktopNativeSdk::DesktopNativeSdk(DesktopNativeSdkOptions options)
    : options_(std::move(options)), events_(options_.dataDir / kEventsFile) {
  if (options_.watchRemoteConfig)
    configWatcher_ = std::make_unique<FileChangeWatcher>(options_.dataDir, kRemoteConfigFile);
}

DesktopNativeSdk::~DesktopNativeSdk() = default;

// Without a reachability object the network counts as present, so only the `offline` option can
// switch it off then.
bool DesktopNativeSdk::online() const {
  return !options_.offline && (!options_.reachability || options_.reachability->isReachable());
}

// The handlers are looked up first, so a name listed both there and in a table would run its
// handler. nullopt means the method returns nothing directly; its answer, if there is one, comes
// as a callback.
std::optional<std::string> DesktopNativeSdk::call(std::string_view method, std::span<const NativeArg> args) {
  const auto& table = methods();
  if (auto it = table.find(method); it != table.end()) return (this->*(it->second))(args);
  if (auto it = refusals().find(method); it != refusals().end()) {
    post(it->second.callback, it->second.argument);
    return std::nullopt;
  }
  if (auto it = failures().find(method); it != failures().end()) {
    const Failure& f = it->second;
    post(f.callback, errorJson(f.id, f.name, f.message));
    return std::nullopt;
  }
  if (auto it = emptyAnswers().find(method); it != emptyAnswers().end()) return std::string(it->second);
  // Set-up calls and requests without an answer (plugin information, device registration, wallet and
  // inventory changes, dialogs, ...) have nothing to do here.
  static std::unordered_set<std::string> reported;
  // emplace() reports true only for a name not yet in the set, so a method called every frame is
  // logged once. The set is static and so shared by all instances.
  if (reported.emplace(method).second)
    desktopNativeSdkLog()->debug("desktop SDK: '{}' has nothing to do on a PC", method);
  return std::nullopt;
}

// Copies the callback name, so the caller's text may go away before pump() delivers it.
void DesktopNativeSdk::post(std::string_view callback, std::string argument) {
  queue_.push_back({std::string(callback), std::move(argument)});
}

// Timers run first and delivery last, so a callback posted by a timer here reaches the receiver in
// the same pass, unless this is a nested call.
void DesktopNativeSdk::pump(float realDeltaSeconds) {
  // A negative delta counts as 0, so the timers never run backwards.
  const float dt = std::max(0.0f, realDeltaSeconds);
  if (video_ == Video::kLoading) {
    // With 0.5 s to load and passes of 0.2 s, 0.3 and then 0.1 are left, and the third pass ends
    // the load.
    loadLeft_ -= dt;
    if (loadLeft_ <= 0) {
      // The network may have gone while it loaded.
      video_ = online() ? Video::kLoaded : Video::kNone;
      post(video_ == Video::kLoaded ? "AdAvailable" : "AdNotAvailable", "RewardVideo");
    }
  } else if (video_ == Video::kPlaying) {
    videoLeft_ = std::max(0.0f, videoLeft_ - dt);
    // With videoWaitsForClose the video stays in kPlaying with 0 s left until closeVideo() or
    // dismissVideo() ends it.
    if (videoLeft_ <= 0 && !options_.videoWaitsForClose) finishVideo("close");
  }
  // An edit is fetched as the service would push a new configuration; a malformed one keeps the values
  // fetched before (the store logs it once). Offline the edit waits for the next fetch the game asks for.
  // Asked four times a second, not every frame: each look is a system call, and a designer's edit needs no
  // sooner answer.
  watchWait_ -= dt;
  const bool look = configWatcher_ && watchWait_ <= 0;
  // The wait restarts from the full interval, so one long frame leads to one look, not to several
  // in a row.
  if (look) watchWait_ = kWatchInterval;
  // The order counts: the watcher is asked even while offline, and the network is checked only
  // once a change was seen.
  if (look && configWatcher_->takeChange() && online()) {
    desktopNativeSdkLog()->info("desktop SDK: {} changed, fetching it", kRemoteConfigFile);
    if (remoteConfig_.fetch(options_.dataDir / kRemoteConfigFile)) post("FirebaseRemoteConfigUpdated");
  }
  // Only what was queued before this pass: callbacks sent by the receivers wait for the next frame.
  if (pumping_) return;
  // A receiver that calls pump() again returns at the check above, so delivering_ is not swapped
  // or cleared while the loop walks it.
  pumping_ = true;
  // delivering_ is empty here, so the swap leaves queue_ empty to take what the receivers post.
  // Without a receiver the swapped messages are dropped.
  delivering_.swap(queue_);
  for (const Message& m : delivering_)
    if (receiver_) receiver_(m.callback, m.argument);
  delivering_.clear();
  pumping_ = false;
}

// Uses the current world's preferences and, when there is no world, a private set made on first
// need. The answer can change when a world comes or goes, so the reference should not be kept.
Preferences& DesktopNativeSdk::prefs() {
  if (World* w = World::current()) return w->preferences();
  if (!detachedPrefs_) detachedPrefs_ = std::make_unique<Preferences>();
  return *detachedPrefs_;
}

// Returns the id stored under the key, or makes one at random and stores it. An empty stored text
// counts as no id.
std::string DesktopNativeSdk::stableId(const char* key) {
  Preferences& p = prefs();
  std::string id = p.getString(key);
  if (!id.empty()) return id;
  std::random_device rd;
  std::uniform_int_distribution<int> nibble(0, 15);
  static constexpr char kHex[] = "0123456789abcdef";
  // A version-4 UUID: 8-4-4-4-12 hex digits.
  for (int i = 0; i < 36; i++) {
    // Indexes 8, 13, 18 and 23 are the dashes. Index 14 is the version digit 4, and index 19 the
    // variant digit, which must be 8, 9, a or b: a nibble of 13 gives 8 + 13 % 4 = 9.
    if (i == 8 || i == 13 || i == 18 || i == 23)
      id += '-';
    else if (i == 14)
      id += '4';
    else if (i == 19)
      id += kHex[8 + nibble(rd) % 4];
    else
      id += kHex[nibble(rd)];
  }
  p.setString(key, id);
  // Saved at once, so the next run finds the same id.
  p.save();
  return id;
}

std::optional<std::string> DesktopNativeSdk::init(Args) {
  // Starting the SDK reports nothing: consent is the consent check's answer, so the game starts it once.
  return std::nullopt;
}

std::optional<std::string> DesktopNativeSdk::checkPrivacyPolicy(Args) {
  desktopNativeSdkLog()->info("desktop SDK: no native consent screen on a PC; consent is reported as given");
  post("PrivacyPolicyStatus", "true");
  return std::nullopt;
}

std::optional<std::string> DesktopNativeSdk::savePrivValue(Args args) {
  // The type is checked first because std::get throws when the variant holds something else.
  if (args.empty() || !std::holds_alternative<int32_t>(args[0])) {
    desktopNativeSdkLog()->error("savePrivValue: expects one integer");
    return std::nullopt;
  }
  prefs().setInt(kPrivValueKey, std::get<int32_t>(args[0]));
  prefs().save();
  return std::nullopt;
}

std::optional<std::string> DesktopNativeSdk::getPrivValue(Args) {
  Preferences& p = prefs();
  // hasKey() tells a stored 0 from a value never saved, which reads as -1.
  return std::to_string(p.hasKey(kPrivValueKey) ? p.getInt(kPrivValueKey) : -1);
}

std::optional<std::string> DesktopNativeSdk::getKovixUserId(Args) { return stableId(kUserIdKey); }
std::optional<std::string> DesktopNativeSdk::getDeviceId(Args) { return stableId(kDeviceIdKey); }

std::optional<std::string> DesktopNativeSdk::setUserId(Args args) {
  // A missing or non-text argument clears the id. It is held in this object only, unlike the ids
  // from stableId(), which are saved.
  userId_ = std::string(textArg(args, 0).value_or(""));
  return std::nullopt;
}

std::optional<std::string> DesktopNativeSdk::getUserId(Args) { return userId_; }

std::optional<std::string> DesktopNativeSdk::requestRewardVideo(Args) {
  // A request while one loads or plays changes nothing: the load answers when it is done.
  if (video_ == Video::kPlaying || video_ == Video::kLoading) return std::nullopt;
  // Tested before the loaded state, so a video loaded earlier is given up when the network has
  // gone.
  if (options_.noVideos || !online()) {
    video_ = Video::kNone;
    post("AdNotAvailable", "RewardVideo");
  } else if (video_ == Video::kLoaded) {
    post("AdAvailable", "RewardVideo");
  } else {
    video_ = Video::kLoading;
    // A load time of 0 or less still passes through kLoading, and the next pump() announces the
    // video.
    loadLeft_ = std::max(0.0f, options_.rewardedVideoLoadSeconds);
  }
  return std::nullopt;
}

// Plays only a video that has finished loading, and one load is good for one play: finishVideo()
// goes back to kNone, so the game must request the next. "AdStart" is queued ahead of
// "AdNotAvailable", and the receiver gets them in that order.
std::optional<std::string> DesktopNativeSdk::playVideo(Args) {
  if (video_ != Video::kLoaded) {
    post("AdNotAvailable", "RewardVideo");
    return std::nullopt;
  }
  video_ = Video::kPlaying;
  videoLeft_ = std::max(0.0f, options_.rewardedVideoSeconds);
  post("AdStart");
  // The loaded video is used up the moment it plays: buttons offering one go dark behind the player.
  post("AdNotAvailable", "RewardVideo");
  return std::nullopt;
}

void DesktopNativeSdk::dismissVideo() {
  // Allowed at any moment of playback, whereas closeVideo() acts only once videoEnded() holds. The
  // reason text tells the game which of the two it was.
  if (video_ == Video::kPlaying) finishVideo("dismiss");
}

void DesktopNativeSdk::closeVideo() {
  if (videoEnded()) finishVideo("close");
}

void DesktopNativeSdk::finishVideo(const char* reason) {
  // Leaving kPlaying makes a second dismiss do nothing, so one play posts one "AdFinished".
  video_ = Video::kNone;
  videoLeft_ = 0;
  nlohmann::ordered_json r;
  r["type"] = "RewardVideo";
  r["reason"] = reason;
  // Each inner pair starts with a string, so the JSON library makes this list an object with three
  // keys, not an array.
  r["reward"] = {{"currencyName", ""}, {"currencyId", ""}, {"reward", 0}};
  r["network"] = "desktop";
  post("AdFinished", json::dump(r));
}

std::optional<std::string> DesktopNativeSdk::trackEvent(Args args) {
  auto name = textArg(args, 0);
  if (!name) {
    desktopNativeSdkLog()->error("trackEvent: the event has no name; dropped");
    return std::nullopt;
  }
  // The payload is optional, and append() deals with a missing or malformed one. Its result is not
  // needed here, as it logs a write failure itself.
  events_.append(*name, textArg(args, 1), unixMillisNow());
  return std::nullopt;
}

std::optional<std::string> DesktopNativeSdk::requestServerTime(Args) {
  if (online())
    post("ServerTimeRequestSuccess", std::to_string(options_.serverClock ? options_.serverClock() : unixMillisNow()));
  else
    post("ServerTimeRequestFailed", errorJson(24, "ServerTimeRequestError", "Error retrieving server time"));
  return std::nullopt;
}

std::optional<std::string> DesktopNativeSdk::requestGameConfig(Args) {
  // The publisher's game configuration is empty on a PC.
  if (online())
    post("ConfigUpdated");
  else
    post("ConfigError", errorJson(19, "ConfigServerError", "Error retrieving config"));
  return std::nullopt;
}

std::optional<std::string> DesktopNativeSdk::requestFirebaseRemoteConfig(Args) {
  // The cache expiration is not honoured: the file is the server, and it is always fresh.
  if (!online()) {
    desktopNativeSdkLog()->info("desktop SDK: offline, the remote configuration fetch failed");
    return std::nullopt;
  }
  // The callback is posted only when fetch() reports success. Offline or after a failed fetch the
  // game hears nothing and goes on with the values it has.
  if (remoteConfig_.fetch(options_.dataDir / kRemoteConfigFile)) post("FirebaseRemoteConfigUpdated");
  return std::nullopt;
}

std::optional<std::string> DesktopNativeSdk::setFirebaseRemoteConfigDefaults(Args args) {
  // An argument that is missing or not text leaves the defaults as they are.
  if (auto json = textArg(args, 0)) remoteConfig_.setDefaults(*json);
  return std::nullopt;
}

std::optional<std::string> DesktopNativeSdk::getFirebaseRemoteConfig(Args args) {
  auto key = textArg(args, 0);
  // A call without a key gets no value at all, which differs from the empty text an unknown key
  // gets.
  if (!key) return std::nullopt;
  // An unknown key reads as the service's static default: empty text.
  if (auto v = remoteConfig_.value(*key)) return std::string(*v);
  return std::string();
}

}  // namespace zk::platform
