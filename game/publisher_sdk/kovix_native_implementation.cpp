/*
 * Turns the SDK operations into calls on a native object, each made of a method name and a list of
 * boxed arguments. The calls funnel through Call, so with no native object requests do nothing,
 * text getters answer null and number or flag getters answer zero or false. Getters return the
 * native text at once, while answers to requests come back later through the receiver set in the
 * constructor, as PumpCallbacks drives the native side. The method-name strings are the contract
 * with the native side and in several places differ from the C++ names.
 */
#include "game/publisher_sdk/kovix_native_implementation.h"

#include <algorithm>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/text/number_parse.h"
#include "game/publisher_sdk/json_helper.h"
#include "game/publisher_sdk/kovix.h"
#include "game/publisher_sdk/kovix_publisher_data.h"

namespace KovixSDK {
namespace {

using zk::platform::NativeArg;

auto kovixNativeImplementationLog() { return zk::log::get("publisher_sdk"); }

// The argument makers keep call lines short and fix the type that crosses to the native side. T is
// for text that must be present.
NativeArg T(std::string_view s) { return zk::platform::nativeText(s); }
// Null and empty text stay distinct here: a null location becomes an empty NativeArg, while ""
// goes across as text of length zero.
NativeArg N(NullableString s) { return s ? T(*s) : NativeArg(); }
// Naming the alternative outright stops the compiler from picking another one by conversion, so an
// int32_t cannot slip through as a 64-bit number or a bool.
NativeArg I32(int32_t v) { return NativeArg(std::in_place_type<int32_t>, v); }
NativeArg I64(int64_t v) { return NativeArg(std::in_place_type<int64_t>, v); }
NativeArg B(bool v) { return NativeArg(std::in_place_type<bool>, v); }

// Text results converted to numbers: no text is the type's zero; text that does not convert is logged.
template <class R>
auto convert(const std::optional<std::string>& text, std::string_view method, R (*parse)(std::string_view)) {
  using V = decltype(parse(std::string_view()).value);
  // Null covers both a missing native object and a call without a result, so callers cannot tell
  // either from a real zero. For toInt32, null and "" both give 0 without a log line.
  if (!text || text->empty()) return V{};
  auto r = parse(*text);
  // Bad text is not fatal: "abc" for toInt32 logs the method name and the text, then gives 0. Only
  // the log separates this from a native answer of "0".
  if (!r.ok()) {
    kovixNativeImplementationLog()->error("{}: '{}' does not convert", method, *text);
    return V{};
  }
  return r.value;
}

// These wrappers give convert plain functions of one string_view, the exact pointer type it takes,
// from which it deduces the result type. A new number type needs a wrapper of the same shape.
zk::text::ParseResult<int32_t> toInt32(std::string_view t) { return zk::text::parseInt32(t); }
zk::text::ParseResult<int64_t> toInt64(std::string_view t) { return zk::text::parseInt64(t); }
zk::text::ParseResult<double> toDouble(std::string_view t) { return zk::text::parseDouble(t); }
zk::text::ParseResult<bool> toBool(std::string_view t) { return zk::text::parseBool(t); }

}  // namespace

// The receiver is a plain static function, so the native side holds no pointer to this object. The
// body must test native_, not the parameter, which is empty after the move.
KovixNativeImplementation::KovixNativeImplementation(std::shared_ptr<zk::platform::NativeSdk> native)
    : native_(std::move(native)) {
  if (native_) native_->setMessageReceiver(&Kovix::SendMessage);
}

// The native object is shared and may outlive this one, so the receiver is removed here to stop
// later messages from reaching the game.
KovixNativeImplementation::~KovixNativeImplementation() {
  if (native_) native_->setMessageReceiver(nullptr);
}

// The span views the caller's temporary argument list, which lasts only until the calling
// statement ends, so the arguments are to be used during the call. Operations without a result
// simply drop the returned optional.
std::optional<std::string> KovixNativeImplementation::Call(std::string_view method,
                                                           std::initializer_list<NativeArg> args) {
  if (!native_) return std::nullopt;
  return native_->call(method, std::span<const NativeArg>(args.begin(), args.size()));
}

// Messages delivered during the pump enter through Kovix::SendMessage, the receiver set in the
// constructor.
void KovixNativeImplementation::PumpCallbacks(float realDeltaSeconds) {
  if (native_) native_->pump(realDeltaSeconds);
}

// A null map is sent as a null second argument, whereas an empty map still goes through the JSON
// conversion and is sent as text.
void KovixNativeImplementation::SendCustomEventInternal(std::string_view eventName, const BoxedMap* parameters) {
  if (!parameters) {
    Call("trackEvent", {T(eventName), NativeArg()});
    return;
  }
  // Points at the caller's map unless the event needs rewriting. The copy is declared outside the
  // branch because map may point at it until the JSON has been built below.
  const BoxedMap* map = parameters;
  BoxedMap escaped;
  if (eventName == "updatePlayerData") {
    // The player-data event carries its inventory and wallet maps as JSON text with escaped quotes.
    escaped = *parameters;
    // Only these two top-level entries are rewritten. One that is absent or does not hold a map is
    // left as it was, so a value already given as text is not escaped again.
    for (const char* key : {"inventory", "wallet"}) {
      BoxedValue* v = escaped.Find(key);
      if (!v || !v->map()) continue;
      // For a wallet of {"gold":5} the loop yields {\"gold\":5}. Stored as text, it is escaped
      // once more by the outer dump, so the receiver still sees the backslashes after parsing the
      // outer object once.
      std::string text = zk::json::dump(JsonHelper::DictToJSONObject(*v->map()));
      std::string out;
      out.reserve(text.size() + 16);
      for (char c : text) {
        if (c == '"') out += '\\';
        out += c;
      }
      *v = BoxedValue(std::move(out));
    }
    map = &escaped;
  }
  const std::string json = zk::json::dump(JsonHelper::DictToJSONObject(*map));
  Call("trackEvent", {T(eventName), T(json)});
}

// The order is fixed: cached game and player data refresh before init, then the device is
// registered and packages are requested. Either data object may still be null and is then skipped.
// Without a component only the registration is dropped, and an unset ProjectId is sent as empty
// text, not null.
void KovixNativeImplementation::KovixInit(bool withPrivacyPolicy) {
  if (Kovix::GameData) Kovix::GameData->RefreshFromSdk();
  if (Kovix::PlayerData) Kovix::PlayerData->RefreshFromSdk();
  Call("init", {B(withPrivacyPolicy)});
  if (Kovix* component = Kovix::FindComponent()) RegisterDevice(component->ProjectId.value_or(""));
  RequestPackages();
}

void KovixNativeImplementation::CheckPrivacyPolicy() { Call("checkPrivacyPolicy"); }

// Does nothing without a component or when its checkPrivacyPolicyAndroid flag is off. Otherwise
// UseInGameConsent picks one of two screens, the game's own or the native one, never both.
void KovixNativeImplementation::ShowPrivacyPolicySettings() {
  Kovix* component = Kovix::FindComponent();
  if (!component || !component->checkPrivacyPolicyAndroid) return;
  if (Kovix::UseInGameConsent)
    component->OpenConsentScreen(/*settingsPage=*/true, /*openId=*/1);
  else
    Call("showPrivacyPolicySettings");
}

void KovixNativeImplementation::SavePrivValue(int32_t value) { Call("savePrivValue", {I32(value)}); }
// A result of 0 may be a stored zero, a missing answer or text that did not convert.
int32_t KovixNativeImplementation::GetPrivValue() { return convert(Call("getPrivValue"), "getPrivValue", toInt32); }
void KovixNativeImplementation::SetPluginInformation(std::string_view name, std::string_view version) {
  Call("setPluginInformation", {T(name), T(version)});
}
void KovixNativeImplementation::ConfirmUserIdChange() { Call("confirmUserIdChange"); }
void KovixNativeImplementation::RequestGameConfig() { Call("requestGameConfig"); }
std::optional<std::string> KovixNativeImplementation::GetConfigAll() { return Call("getConfigAll"); }
std::optional<std::string> KovixNativeImplementation::GetConfigValue(std::string_view key) {
  return Call("getConfigValue", {T(key)});
}
// Both arguments are optional and keep their places: a null location is still sent as a null first
// argument, so rewardType stays second.
void KovixNativeImplementation::RequestRewardVideo(NullableString location, NullableString rewardType) {
  Call("requestRewardVideo", {N(location), N(rewardType)});
}
void KovixNativeImplementation::RequestMoreApps(NullableString location) { Call("requestMoreApps", {N(location)}); }
void KovixNativeImplementation::PlayVideo(NullableString location, NullableString rewardType) {
  Call("playVideo", {N(location), N(rewardType)});
}
void KovixNativeImplementation::ShowInterstitial(NullableString location) { Call("showInterstitial", {N(location)}); }
void KovixNativeImplementation::PlayMoreApps(NullableString location) { Call("playMoreApps", {N(location)}); }
void KovixNativeImplementation::ClosedParentalGate(bool passed) { Call("closedParentalGate", {B(passed)}); }
std::optional<std::string> KovixNativeImplementation::GetAllPackages() { return Call("getAllPackages"); }
std::optional<std::string> KovixNativeImplementation::GetPackage(std::string_view packageId) {
  return Call("getPackage", {T(packageId)});
}
// KovixInit also calls this as its last step, so packages are requested once at start without the
// game asking.
void KovixNativeImplementation::RequestPackages() { Call("requestPackages"); }
std::optional<std::string> KovixNativeImplementation::GetKovixUserId() { return Call("getKovixUserId"); }
void KovixNativeImplementation::SetUserId(std::string_view userId) { Call("setUserId", {T(userId)}); }
std::optional<std::string> KovixNativeImplementation::GetUserId() { return Call("getUserId"); }
std::optional<std::string> KovixNativeImplementation::GetDeviceId() { return Call("getDeviceId"); }
// The native method has a different name, so searching the native side for setCustomBundleId will
// not find it.
void KovixNativeImplementation::SetCustomBundleId(std::string_view bundleId) {
  Call("setApplicationPackageName", {T(bundleId)});
}
std::optional<std::string> KovixNativeImplementation::GetUserProvider() { return Call("getUserProvider"); }
void KovixNativeImplementation::RequestDailyBonus() { Call("requestDailyBonus"); }
void KovixNativeImplementation::ShowDailyBonusNative() { Call("showDailyBonus"); }
// The enum values cross as names, not numbers, so reordering the enums does not change what is
// sent as long as the name functions agree. A missing name would go as null.
void KovixNativeImplementation::RequestBannerAd(BannerPosition position, BannerSize size) {
  Call("requestBannerAd", {N(BannerPositionName(position)), N(BannerSizeName(size))});
}
void KovixNativeImplementation::ShowBannerAd() { Call("showBannerAd"); }
void KovixNativeImplementation::HideBannerAd() { Call("hideBannerAd"); }
std::optional<std::string> KovixNativeImplementation::GetDailyBonusConfig() { return Call("getDailyBonusConfig"); }
void KovixNativeImplementation::CollectDailyBonus() { Call("collectDailyBonus"); }
void KovixNativeImplementation::RequestSplashScreen(NullableString location) {
  Call("requestSplashScreen", {N(location)});
}
void KovixNativeImplementation::ShowSplashScreen(NullableString location) { Call("showSplashScreen", {N(location)}); }
std::optional<std::string> KovixNativeImplementation::GetImagePath(std::string_view url) {
  return Call("getImagePath", {T(url)});
}
void KovixNativeImplementation::RequestImage(std::string_view url) { Call("requestImage", {T(url)}); }
void KovixNativeImplementation::ClearDiskCache() { Call("clearDiskCache"); }
void KovixNativeImplementation::PreloadItemAndBundleImages() { Call("preloadItemAndBundleImages"); }
// The FromSdk suffix here and on the wallet and inventory getters is not part of the native name.
std::optional<std::string> KovixNativeImplementation::GetKovixGameDataFromSdk() { return Call("getKovixGameData"); }
void KovixNativeImplementation::RequestPromotions() { Call("requestPromotions"); }
std::optional<std::string> KovixNativeImplementation::GetAllPromotions() { return Call("getAllPromotions"); }
std::optional<std::string> KovixNativeImplementation::GetBundlePromotion(std::string_view bundleId) {
  return Call("getBundlePromotion", {T(bundleId)});
}
std::optional<std::string> KovixNativeImplementation::GetPackagePromotion(std::string_view packageId) {
  return Call("getPackagePromotion", {T(packageId)});
}
void KovixNativeImplementation::ShowPromotionScreen(std::string_view promotionId) {
  Call("showPromotionScreen", {T(promotionId)});
}
void KovixNativeImplementation::RequestUserData() { Call("requestUserData"); }
void KovixNativeImplementation::MergeUserData(std::string_view mergeData, std::string_view mergeType) {
  Call("mergeUserData", {T(mergeData), T(mergeType)});
}
// Five text arguments of one type sit side by side, so the compiler will not catch a swap. The
// local button text comes before the remote one.
void KovixNativeImplementation::ShowMergeConflictDialog(std::string_view title, std::string_view message,
                                                        std::string_view localButtonText,
                                                        std::string_view remoteButtonText, std::string_view mergeData) {
  Call("showMergeConflictDialog", {T(title), T(message), T(localButtonText), T(remoteButtonText), T(mergeData)});
}
void KovixNativeImplementation::ShowSyncErrorDialog(std::string_view title, std::string_view message,
                                                    std::string_view retryButtonText, std::string_view mergeData,
                                                    std::string_view mergeType) {
  Call("showSyncErrorDialog", {T(title), T(message), T(retryButtonText), T(mergeData), T(mergeType)});
}
// Beyond the texts passed in, nothing tells the native side which of the two methods was called,
// so title and message must make the difference clear to the player.
void KovixNativeImplementation::ShowMergeFailedDialog(std::string_view title, std::string_view message,
                                                      std::string_view retryButtonText, std::string_view mergeData,
                                                      std::string_view mergeType) {
  // The native side has one dialog for both.
  Call("showSyncErrorDialog", {T(title), T(message), T(retryButtonText), T(mergeData), T(mergeType)});
}
std::optional<std::string> KovixNativeImplementation::GetWalletFromSdk() { return Call("getWallet"); }
std::optional<std::string> KovixNativeImplementation::GetInventoryFromSdk() { return Call("getInventory"); }
// Here and in the other currency and item calls the amount is passed on unchecked. Zero or a
// negative number reaches the native side as given.
void KovixNativeImplementation::AddCurrencyToWallet(std::string_view currencyId, int32_t amount) {
  Call("addCurrencyToWallet", {T(currencyId), I32(amount)});
}
void KovixNativeImplementation::SubtractCurrencyFromWallet(std::string_view currencyId, int32_t amount) {
  Call("subtractCurrencyFromWallet", {T(currencyId), I32(amount)});
}
void KovixNativeImplementation::AddItemToInventory(std::string_view itemId, int32_t amount) {
  Call("addItemToInventory", {T(itemId), I32(amount)});
}
void KovixNativeImplementation::SubtractItemFromInventory(std::string_view itemId, int32_t amount) {
  Call("subtractItemFromInventory", {T(itemId), I32(amount)});
}
// Takes the item id as well as the JSON, while the add, update and remove calls below send the
// JSON alone. All four native names say UniqueItem, without Player.
void KovixNativeImplementation::CreateUniquePlayerItem(std::string_view itemId, std::string_view uniqueItemJson) {
  Call("createUniqueItem", {T(itemId), T(uniqueItemJson)});
}
void KovixNativeImplementation::AddUniquePlayerItemToInventory(std::string_view uniqueItemJson) {
  Call("addUniqueItemToInventory", {T(uniqueItemJson)});
}
void KovixNativeImplementation::UpdateUniquePlayerItemFromInventory(std::string_view uniqueItemJson) {
  Call("updateUniqueItemFromInventory", {T(uniqueItemJson)});
}
void KovixNativeImplementation::RemoveUniquePlayerItemFromInventory(std::string_view uniqueItemJson) {
  Call("removeUniqueItemFromInventory", {T(uniqueItemJson)});
}
void KovixNativeImplementation::BuyBundle(std::string_view bundleId, int32_t amount) {
  Call("buyBundle", {T(bundleId), I32(amount)});
}
void KovixNativeImplementation::OpenGacha(std::string_view gachaId) { Call("openGacha", {T(gachaId)}); }
// Limits are forwarded as given, with no range check and no copy kept on this side.
void KovixNativeImplementation::SetCurrencyLimit(std::string_view currencyId, int32_t limit) {
  Call("setCurrencyLimit", {T(currencyId), I32(limit)});
}
void KovixNativeImplementation::SetItemLimit(std::string_view itemId, int32_t limit) {
  Call("setItemLimit", {T(itemId), I32(limit)});
}
// The state is opaque text here: it is neither parsed nor validated, and the matching getter hands
// back the native text just as untouched.
void KovixNativeImplementation::SetPrivateGameState(std::string_view stateJson) {
  Call("setPrivateGameState", {T(stateJson)});
}
std::optional<std::string> KovixNativeImplementation::GetPrivateGameState() { return Call("getPrivateGameState"); }
void KovixNativeImplementation::SetPublicGameState(std::string_view stateJson) {
  Call("setPublicGameState", {T(stateJson)});
}
std::optional<std::string> KovixNativeImplementation::GetPublicGameState() { return Call("getPublicGameState"); }
// Several user ids travel as one JSON text, because the call takes a single argument. Nothing is
// returned here.
void KovixNativeImplementation::GetOtherUsersGameState(std::string_view userIdsJson) {
  Call("getOtherUsersGameState", {T(userIdsJson)});
}
// The three resets are separate native calls, and none of them triggers another from this side.
// ResetData further down is a fourth call of its own.
void KovixNativeImplementation::ResetPlayerData() { Call("resetPlayerData"); }
void KovixNativeImplementation::ResetInventory() { Call("resetInventory"); }
void KovixNativeImplementation::ResetWallet() { Call("resetWallet"); }
// Sends the JSON exactly as given. The quote escaping in SendCustomEventInternal applies only to
// the tracked event of the same name, not to this call.
void KovixNativeImplementation::UpdatePlayerData(std::string_view playerDataJson) {
  Call("updatePlayerData", {T(playerDataJson)});
}
void KovixNativeImplementation::ShowHelpCenterWebview(std::string_view url, std::string_view tags) {
  Call("showHelpCenterWebview", {T(url), T(tags)});
}
void KovixNativeImplementation::ClaimToken(std::string_view token) { Call("claimToken", {T(token)}); }
// Only starts the request. The outcome arrives later as OnServerTimeRequestSuccess or
// OnServerTimeRequestFailed, so subscribe before calling.
void KovixNativeImplementation::RequestServerTime() { Call("requestServerTime"); }
void KovixNativeImplementation::RequestLiveEvent() { Call("requestLiveEvent"); }
void KovixNativeImplementation::OpenLiveEvent(std::string_view liveEventId) { Call("openLiveEvent", {T(liveEventId)}); }
std::optional<std::string> KovixNativeImplementation::GetLiveEventConfig(std::string_view liveEventId) {
  return Call("getLiveEventConfig", {T(liveEventId)});
}
// Start and end dates are returned as the native text, so parsing and the null case are left to
// the caller.
std::optional<std::string> KovixNativeImplementation::GetLiveEventStartDate(std::string_view liveEventId) {
  return Call("getLiveEventStartDate", {T(liveEventId)});
}
std::optional<std::string> KovixNativeImplementation::GetLiveEventEndDate(std::string_view liveEventId) {
  return Call("getLiveEventEndDate", {T(liveEventId)});
}
void KovixNativeImplementation::RequestTieredEvents() { Call("requestTieredEvents"); }
std::optional<std::string> KovixNativeImplementation::GetAllTieredEvents() { return Call("getAllTieredEvents"); }
std::optional<std::string> KovixNativeImplementation::GetTieredEventProgress(std::string_view tieredEventId) {
  return Call("getTieredEventProgress", {T(tieredEventId)});
}
void KovixNativeImplementation::ShowTieredEventProgress(std::string_view tieredEventId) {
  Call("showTieredEventProgress", {T(tieredEventId)});
}
void KovixNativeImplementation::UserLogin(std::string_view provider) { Call("userLogin", {T(provider)}); }
void KovixNativeImplementation::UserLogout() { Call("userLogout"); }
void KovixNativeImplementation::UserPlayAsGuest() { Call("userPlayAsGuest"); }
void KovixNativeImplementation::ShowUnauthorizedDialog() { Call("showUnauthorizedDialog"); }
// A missing native object, an empty answer and unreadable text all count as not logged in.
bool KovixNativeImplementation::IsLoggedIn() { return convert(Call("isLoggedIn"), "isLoggedIn", toBool); }
void KovixNativeImplementation::ResetData() { Call("resetData"); }
void KovixNativeImplementation::ShowNativeDialog(std::string_view title, std::string_view message,
                                                 std::string_view buttonText) {
  Call("showNativeDialog", {T(title), T(message), T(buttonText)});
}
void KovixNativeImplementation::RequestAssetBundles() { Call("requestAssetBundles"); }
// The native name has no All in it, unlike getAllPackages or getAllPromotions.
std::optional<std::string> KovixNativeImplementation::GetAllAssetBundles() { return Call("getAssetBundles"); }
// Sent as a 64-bit argument, unlike the amounts and limits above, which go as int32_t.
void KovixNativeImplementation::RequestFirebaseRemoteConfig(int64_t cacheExpirationTime) {
  Call("requestFirebaseRemoteConfig", {I64(cacheExpirationTime)});
}
void KovixNativeImplementation::SetFirebaseRemoteConfigDefaults(std::string_view json) {
  Call("setFirebaseRemoteConfigDefaults", {T(json)});
}
// The namespace may be null and is then sent as null, not left out. A result of false can also
// mean that no value came back or that it did not convert.
bool KovixNativeImplementation::GetBooleanFirebaseRemoteConfig(std::string_view key, NullableString ns) {
  return convert(Call("getBooleanFirebaseRemoteConfig", {T(key), N(ns)}), "getBooleanFirebaseRemoteConfig", toBool);
}
double KovixNativeImplementation::GetDoubleFirebaseRemoteConfig(std::string_view key, NullableString ns) {
  return convert(Call("getDoubleFirebaseRemoteConfig", {T(key), N(ns)}), "getDoubleFirebaseRemoteConfig", toDouble);
}
// Parsed as 64 bits, so a value such as 3000000000, too large for int32_t, comes through whole.
int64_t KovixNativeImplementation::GetLongFirebaseRemoteConfig(std::string_view key, NullableString ns) {
  return convert(Call("getLongFirebaseRemoteConfig", {T(key), N(ns)}), "getLongFirebaseRemoteConfig", toInt64);
}
// No conversion happens here, so null and "" stay distinct. Use this getter where a missing value
// must be told apart from a zero or false.
std::optional<std::string> KovixNativeImplementation::GetStringFirebaseRemoteConfig(std::string_view key,
                                                                                    NullableString ns) {
  return Call("getStringFirebaseRemoteConfig", {T(key), N(ns)});
}

// Looks up the component itself and copes with none. The store is "Amazon" only if a component
// exists and says so; a missing component or any other store value is sent as "GooglePlay".
void KovixNativeImplementation::RegisterDevice(std::string_view projectId) {
  Kovix* component = Kovix::FindComponent();
  const bool amazon = component && component->AndroidStore == enumAndroidStore::Amazon;
  Call("registerDevice", {T(projectId), T(amazon ? "Amazon" : "GooglePlay")});
}
// The two native names do not match each other: enabling uses the plural, disabling the singular.
// Keep both strings as they are.
void KovixNativeImplementation::EnablePushNotifications() { Call("enableNotifications"); }
void KovixNativeImplementation::DisablePushNotifications() { Call("disableNotification"); }
// The permission name comes first, then the two explanation texts. All three are always sent as
// text, since none of them can be null.
void KovixNativeImplementation::RequestDangerousPermission(std::string_view permission, std::string_view rationale,
                                                           std::string_view denyRationale) {
  Call("requestDangerousPermission", {T(permission), T(rationale), T(denyRationale)});
}
// KovixInit selects neither environment, so a caller that needs a particular one has to make one
// of these two calls itself.
void KovixNativeImplementation::SetProductionEnvironment() { Call("setProductionEnvironment"); }
void KovixNativeImplementation::SetStagingEnvironment() { Call("setStagingEnvironment"); }
std::optional<std::string> KovixNativeImplementation::getLog() { return Call("getLog"); }
void KovixNativeImplementation::clearLog() { Call("clearLog"); }

}  // namespace KovixSDK
