/*
 * Supplies the facade's default behaviour and turns native callbacks into events. The SDK calls
 * defined here do nothing or return an empty answer, so game code can call them without first
 * checking for an SDK. In the other direction, DispatchCallback takes a callback name and a text
 * argument and picks one of two routes: a typed fire method, which parses the text and raises an
 * event with a proper value, or a raw event that passes the text on as it came. The constructor
 * keeps the two routes apart by creating raw events just for the names without a typed method.
 */
#include "game/publisher_sdk/kovix_implementation_base.h"

#include "engine/core/log.h"
#include "engine/text/number_parse.h"
#include "game/publisher_sdk/firebase_remote_config_helper.h"
#include "game/publisher_sdk/json_helper.h"
#include "game/publisher_sdk/kovix.h"
#include "game/publisher_sdk/kovix_callbacks.h"

namespace KovixSDK {
namespace {

auto kovixImplementationBaseLog() { return zk::log::get("publisher_sdk"); }

using Fire = void (KovixImplementationBase::*)(std::string_view);

// Maps callback names to the fire methods that parse their argument. The keys are views of string
// literals, which live for the whole run, so the table never holds a dangling name. It is built on
// first use, which may be the first construction of a KovixImplementationBase. A name added here
// loses its raw event, so RawEvent then returns null for it.
const std::unordered_map<std::string_view, Fire>& typedCallbacks() {
  static const std::unordered_map<std::string_view, Fire> table = {
      {"AdAvailable", &KovixImplementationBase::fireAdAvailable},
      {"AdNotAvailable", &KovixImplementationBase::fireAdNotAvailable},
      {"AdStart", &KovixImplementationBase::fireAdStart},
      {"AdFinished", &KovixImplementationBase::fireAdFinished},
      {"ServerTimeRequestSuccess", &KovixImplementationBase::fireServerTimeRequestSuccess},
      {"ServerTimeRequestFailed", &KovixImplementationBase::fireServerTimeRequestFailed},
      {"FirebaseRemoteConfigUpdated", &KovixImplementationBase::fireFirebaseRemoteConfigUpdated},
      {"ConfigUpdated", &KovixImplementationBase::fireConfigUpdated},
      {"PrivacyPolicyStatus", &KovixImplementationBase::firePrivacyPolicyStatus},
      {"OnResponseReceived", &KovixImplementationBase::fireOnResponseReceived},
  };
  return table;
}

// Passes a value to an event only if someone is listening; otherwise the value is dropped, not
// kept for later observers. T is deduced from both parameters, so the value must have exactly the
// event's type: a string_view for a string event would not compile.
template <class T>
void raise(zk::rx::Subject<T>& event, const T& value) {
  if (event.hasObservers()) event.onNext(value);
}

}  // namespace

// Creates the raw events up front, so observers can subscribe before the first callback arrives
// and RawEvent can treat a name that isn't in the map as unknown.
KovixImplementationBase::KovixImplementationBase() {
  // Indexing the map is enough to create an empty event for the name. Names in the typed table are
  // skipped, so "AdStart" gets no raw event while a listed name without a typed method does.
  for (std::string_view name : kKovixCallbackNames)
    if (!typedCallbacks().count(name)) rawEvents_[std::string(name)];
}

KovixImplementationBase::~KovixImplementationBase() = default;

// The base answers as a missing SDK: nothing happens and every query is null.
void KovixImplementationBase::SendCustomEventInternal(std::string_view, const BoxedMap*) {}
// firePrivacyPolicyStatus calls this once consent is given, so consent has no start-up effect in
// the base, though the event is still raised.
void KovixImplementationBase::KovixInit(bool) {}
void KovixImplementationBase::CheckPrivacyPolicy() {}
void KovixImplementationBase::ShowPrivacyPolicySettings() {}
// The value isn't stored: after SavePrivValue(5), GetPrivValue still returns 0.
void KovixImplementationBase::SavePrivValue(int32_t) {}
// Can't return null like the text queries, so 0 stands for no answer and can't be told from a real
// 0.
int32_t KovixImplementationBase::GetPrivValue() { return 0; }
void KovixImplementationBase::SetPluginInformation(std::string_view, std::string_view) {}
void KovixImplementationBase::ConfirmUserIdChange() {}
// This and the other request methods of the base raise neither a success nor a failure event, so
// code that waits for a reply has to cope with none coming.
void KovixImplementationBase::RequestGameConfig() {}
std::optional<std::string> KovixImplementationBase::GetConfigAll() { return std::nullopt; }
std::optional<std::string> KovixImplementationBase::GetConfigValue(std::string_view) { return std::nullopt; }
void KovixImplementationBase::RequestRewardVideo(NullableString, NullableString) {}
void KovixImplementationBase::RequestMoreApps(NullableString) {}
void KovixImplementationBase::PlayVideo(NullableString, NullableString) {}
void KovixImplementationBase::ShowInterstitial(NullableString) {}
void KovixImplementationBase::PlayMoreApps(NullableString) {}
void KovixImplementationBase::ClosedParentalGate(bool) {}
std::optional<std::string> KovixImplementationBase::GetAllPackages() { return std::nullopt; }
std::optional<std::string> KovixImplementationBase::GetPackage(std::string_view) { return std::nullopt; }
void KovixImplementationBase::RequestPackages() {}
std::optional<std::string> KovixImplementationBase::GetKovixUserId() { return std::nullopt; }
void KovixImplementationBase::SetUserId(std::string_view) {}
std::optional<std::string> KovixImplementationBase::GetUserId() { return std::nullopt; }
std::optional<std::string> KovixImplementationBase::GetDeviceId() { return std::nullopt; }
void KovixImplementationBase::SetCustomBundleId(std::string_view) {}
std::optional<std::string> KovixImplementationBase::GetUserProvider() { return std::nullopt; }
void KovixImplementationBase::RequestDailyBonus() {}
void KovixImplementationBase::ShowDailyBonusNative() {}
void KovixImplementationBase::RequestBannerAd(BannerPosition, BannerSize) {}
void KovixImplementationBase::ShowBannerAd() {}
void KovixImplementationBase::HideBannerAd() {}
std::optional<std::string> KovixImplementationBase::GetDailyBonusConfig() { return std::nullopt; }
void KovixImplementationBase::CollectDailyBonus() {}
void KovixImplementationBase::RequestSplashScreen(NullableString) {}
void KovixImplementationBase::ShowSplashScreen(NullableString) {}
std::optional<std::string> KovixImplementationBase::GetImagePath(std::string_view) { return std::nullopt; }
void KovixImplementationBase::RequestImage(std::string_view) {}
void KovixImplementationBase::ClearDiskCache() {}
void KovixImplementationBase::PreloadItemAndBundleImages() {}
std::optional<std::string> KovixImplementationBase::GetKovixGameDataFromSdk() { return std::nullopt; }
void KovixImplementationBase::RequestPromotions() {}
std::optional<std::string> KovixImplementationBase::GetAllPromotions() { return std::nullopt; }
std::optional<std::string> KovixImplementationBase::GetBundlePromotion(std::string_view) { return std::nullopt; }
std::optional<std::string> KovixImplementationBase::GetPackagePromotion(std::string_view) { return std::nullopt; }
void KovixImplementationBase::ShowPromotionScreen(std::string_view) {}
void KovixImplementationBase::RequestUserData() {}
void KovixImplementationBase::MergeUserData(std::string_view, std::string_view) {}
void KovixImplementationBase::ShowMergeConflictDialog(std::string_view, std::string_view, std::string_view,
                                                      std::string_view, std::string_view) {}
void KovixImplementationBase::ShowSyncErrorDialog(std::string_view, std::string_view, std::string_view,
                                                  std::string_view, std::string_view) {}
void KovixImplementationBase::ShowMergeFailedDialog(std::string_view, std::string_view, std::string_view,
                                                    std::string_view, std::string_view) {}
std::optional<std::string> KovixImplementationBase::GetWalletFromSdk() { return std::nullopt; }
std::optional<std::string> KovixImplementationBase::GetInventoryFromSdk() { return std::nullopt; }
// The wallet and inventory changes keep no local balance: after adding 10 here, GetWalletFromSdk
// still returns null.
void KovixImplementationBase::AddCurrencyToWallet(std::string_view, int32_t) {}
void KovixImplementationBase::SubtractCurrencyFromWallet(std::string_view, int32_t) {}
void KovixImplementationBase::AddItemToInventory(std::string_view, int32_t) {}
void KovixImplementationBase::SubtractItemFromInventory(std::string_view, int32_t) {}
void KovixImplementationBase::CreateUniquePlayerItem(std::string_view, std::string_view) {}
void KovixImplementationBase::AddUniquePlayerItemToInventory(std::string_view) {}
void KovixImplementationBase::UpdateUniquePlayerItemFromInventory(std::string_view) {}
void KovixImplementationBase::RemoveUniquePlayerItemFromInventory(std::string_view) {}
void KovixImplementationBase::BuyBundle(std::string_view, int32_t) {}
void KovixImplementationBase::OpenGacha(std::string_view) {}
void KovixImplementationBase::SetCurrencyLimit(std::string_view, int32_t) {}
void KovixImplementationBase::SetItemLimit(std::string_view, int32_t) {}
// The state is discarded, so reading it back through GetPrivateGameState gives null; callers can't
// use the base as temporary storage.
void KovixImplementationBase::SetPrivateGameState(std::string_view) {}
std::optional<std::string> KovixImplementationBase::GetPrivateGameState() { return std::nullopt; }
void KovixImplementationBase::SetPublicGameState(std::string_view) {}
std::optional<std::string> KovixImplementationBase::GetPublicGameState() { return std::nullopt; }
void KovixImplementationBase::GetOtherUsersGameState(std::string_view) {}
void KovixImplementationBase::ResetPlayerData() {}
void KovixImplementationBase::ResetInventory() {}
void KovixImplementationBase::ResetWallet() {}
void KovixImplementationBase::UpdatePlayerData(std::string_view) {}
void KovixImplementationBase::ShowHelpCenterWebview(std::string_view, std::string_view) {}
void KovixImplementationBase::ClaimToken(std::string_view) {}
// Raises neither OnServerTimeRequestSuccess nor OnServerTimeRequestFailed; those events come from
// the fire methods below.
void KovixImplementationBase::RequestServerTime() {}
void KovixImplementationBase::RequestLiveEvent() {}
void KovixImplementationBase::OpenLiveEvent(std::string_view) {}
std::optional<std::string> KovixImplementationBase::GetLiveEventConfig(std::string_view) { return std::nullopt; }
std::optional<std::string> KovixImplementationBase::GetLiveEventStartDate(std::string_view) { return std::nullopt; }
std::optional<std::string> KovixImplementationBase::GetLiveEventEndDate(std::string_view) { return std::nullopt; }
void KovixImplementationBase::RequestTieredEvents() {}
std::optional<std::string> KovixImplementationBase::GetAllTieredEvents() { return std::nullopt; }
std::optional<std::string> KovixImplementationBase::GetTieredEventProgress(std::string_view) { return std::nullopt; }
void KovixImplementationBase::ShowTieredEventProgress(std::string_view) {}
void KovixImplementationBase::UserLogin(std::string_view) {}
void KovixImplementationBase::UserLogout() {}
void KovixImplementationBase::UserPlayAsGuest() {}
void KovixImplementationBase::ShowUnauthorizedDialog() {}
// Stays false even after UserLogin, because the base records no login.
bool KovixImplementationBase::IsLoggedIn() { return false; }
void KovixImplementationBase::ResetData() {}
void KovixImplementationBase::ShowNativeDialog(std::string_view, std::string_view, std::string_view) {}
void KovixImplementationBase::RequestAssetBundles() {}
std::optional<std::string> KovixImplementationBase::GetAllAssetBundles() { return std::nullopt; }
void KovixImplementationBase::RequestFirebaseRemoteConfig(int64_t) {}
void KovixImplementationBase::SetFirebaseRemoteConfigDefaults(std::string_view) {}
// The typed remote config getters have no null to return, so they answer false or 0, whatever the
// arguments. Only the string getter below lets a caller see that there was no value.
bool KovixImplementationBase::GetBooleanFirebaseRemoteConfig(std::string_view, NullableString) { return false; }
double KovixImplementationBase::GetDoubleFirebaseRemoteConfig(std::string_view, NullableString) { return 0; }
int64_t KovixImplementationBase::GetLongFirebaseRemoteConfig(std::string_view, NullableString) { return 0; }
std::optional<std::string> KovixImplementationBase::GetStringFirebaseRemoteConfig(std::string_view, NullableString) {
  return std::nullopt;
}

// Makes a new helper over this object at each call, so its answers come from the implementation it
// was asked of.
FirebaseRemoteConfigHelper KovixImplementationBase::GetFirebaseRemoteConfig() {
  return FirebaseRemoteConfigHelper(*this);
}

// Reports a consent choice as the event "privacyChanged". With the arguments true, false,
// "settings" and false, the event carries three parameters; a true last argument adds "acceptGDPR"
// as a fourth.
void KovixImplementationBase::TrackPrivacyPolicyChanged(bool withPersonalisedAds, bool withPersonalisedContent,
                                                        std::string_view location, bool fromStartScreen) {
  BoxedMap parameters;
  parameters.TryAdd("personalizedAds", withPersonalisedAds);
  parameters.TryAdd("personalizedContents", withPersonalisedContent);
  parameters.TryAdd("location", location);
  // The key is left out rather than sent as false, so its presence alone marks a choice made on
  // the start screen.
  if (fromStartScreen) parameters.TryAdd("acceptGDPR", true);
  // The map is a local variable passed by pointer, so an implementation of SendCustomEventInternal
  // has to use or copy it before returning.
  SendCustomEventInternal("privacyChanged", &parameters);
}

// Returns whether the name is known, not whether the argument was usable: an "AdFinished" whose
// payload can't be read is logged by its fire method and still gives true. The argument is only a
// view, so observers that need text later depend on the copies made by the fire methods.
bool KovixImplementationBase::DispatchCallback(std::string_view callbackName, std::string_view argument) {
  if (auto it = typedCallbacks().find(callbackName); it != typedCallbacks().end()) {
    (this->*(it->second))(argument);
    return true;
  }
  // Uses find rather than indexing, because indexing would create an event for each unknown name
  // and hide the warning below.
  if (rawEvents_.find(callbackName) != rawEvents_.end()) {
    fireRaw(callbackName, argument);
    return true;
  }
  kovixImplementationBaseLog()->warn("unknown native callback '{}' ignored", callbackName);
  return false;
}

// Gives the event to subscribe to for a callback without a typed method. It returns null for
// unknown names and also for typed ones such as "AdFinished", whose observers use the matching
// member event instead. The event stays owned by this object.
zk::rx::Subject<std::string>* KovixImplementationBase::RawEvent(std::string_view callbackName) {
  // The lookup takes the string_view directly, without building a string, so the map's type has to
  // keep supporting that kind of lookup.
  auto it = rawEvents_.find(callbackName);
  return it == rawEvents_.end() ? nullptr : &it->second;
}

// Does nothing for a name without a raw event. The text is copied into a string because the
// event's type requires it, which also frees observers from the lifetime of the caller's buffer.
void KovixImplementationBase::fireRaw(std::string_view callbackName, std::string_view argument) {
  if (auto* event = RawEvent(callbackName)) raise(*event, std::string(argument));
}

// Observers receive the parsed ad type, not the text. Unlike the handlers that parse JSON or
// numbers, this one has no rejection step and goes straight on to the event.
void KovixImplementationBase::fireAdAvailable(std::string_view type) { raise(OnAdAvailable, ParseAdType(type)); }

void KovixImplementationBase::fireAdNotAvailable(std::string_view type) { raise(OnAdNotAvailable, ParseAdType(type)); }

// The argument is ignored; a Unit value carries only the fact that the event happened.
void KovixImplementationBase::fireAdStart(std::string_view) { raise(OnAdStarted, zk::rx::Unit{}); }

// Raises the event only for a payload that parses as an ad result. On a bad payload observers hear
// nothing, so code that pauses for an ad can't count on this event alone to resume.
void KovixImplementationBase::fireAdFinished(std::string_view json) {
  auto response = JsonHelper::getObjectFromJson<KovixAdFinishedResponse>(json);
  if (!response) {
    kovixImplementationBaseLog()->error("AdFinished: the payload is not an ad result; ignored");
    return;
  }
  raise(OnAdFinished, *response);
}

// Turns the text into a 64-bit number, so "1700000000" reaches observers as the integer
// 1700000000. Neither the unit nor the range is checked here.
void KovixImplementationBase::fireServerTimeRequestSuccess(std::string_view timestamp) {
  auto t = zk::text::parseInt64(timestamp);
  if (!t) {
    kovixImplementationBaseLog()->error("ServerTimeRequestSuccess: '{}' is not a timestamp; ignored", timestamp);
    return;
  }
  raise(OnServerTimeRequestSuccess, t.value);
}

// Passes on the record read from the payload without replacing it by a catalogue entry, so its
// message can differ from that of the entry with the same id.
void KovixImplementationBase::fireServerTimeRequestFailed(std::string_view json) {
  auto error = JsonHelper::getObjectFromJson<KovixErrorMessage>(json);
  if (!error) {
    kovixImplementationBaseLog()->error("ServerTimeRequestFailed: the payload is not an error record; ignored");
    return;
  }
  raise(OnServerTimeRequestFailed, *error);
}

// Signals only that values may have changed; observers have to query the remote config themselves.
void KovixImplementationBase::fireFirebaseRemoteConfigUpdated(std::string_view) {
  raise(OnFirebaseRemoteConfigUpdated, zk::rx::Unit{});
}

void KovixImplementationBase::fireConfigUpdated(std::string_view) { raise(OnConfigUpdated, zk::rx::Unit{}); }

// Accepts a true or false text and raises the event for both, but starts the SDK only on true.
// Nothing here remembers an earlier status, so a second "true" calls KovixInit again.
void KovixImplementationBase::firePrivacyPolicyStatus(std::string_view accepted) {
  auto status = zk::text::parseBool(accepted);
  // This tests whether the parsing worked, not what it found: "false" passes and is reported to
  // observers as a refusal.
  if (!status) {
    kovixImplementationBaseLog()->error("PrivacyPolicyStatus: '{}' is not true or false; ignored", accepted);
    return;
  }
  // Runs before the event, so observers of a true status can assume KovixInit has already been
  // called. The flag is inverted: with UseInGameConsent false the call is KovixInit(true), and
  // with it true KovixInit(false).
  if (status.value) KovixInit(!Kovix::UseInGameConsent);
  raise(OnPrivacyPolicyStatus, status.value);
}

// Handles one kind of response and drops the others without logging, as it also does with text
// that isn't a response. DispatchCallback still returns true in these cases.
void KovixImplementationBase::fireOnResponseReceived(std::string_view json) {
  auto response = JsonHelper::getObjectFromJson<KovixResponse>(json);
  if (!response) return;
  // The type is trimmed and lower-cased first, so " NotificationReward " matches. The literal has
  // to stay in lower case, or nothing would match it.
  if (TrimLower(response->type) != "notificationreward") return;
  // Parses the same text a second time, now as a reward; the first pass served only to read the
  // type. If this pass fails, no event is raised.
  if (auto reward = JsonHelper::getObjectFromJson<KovixNotificationReward>(json))
    raise(OnNotificationRewardReceived, *reward);
}

}  // namespace KovixSDK
