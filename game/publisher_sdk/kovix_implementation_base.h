#pragma once
// The publisher SDK facade: the request interface of the native SDK (virtual, in the native interface's
// slot order) and the events that carry its callbacks to the game. The base does nothing and answers
// null; the native implementation forwards every operation by its native method name.
//
// Callbacks: the native side sends a callback name with at most one text argument to the SDK component,
// which hands it to DispatchCallback; each name goes to its fire method, which parses the argument and
// raises the event if it has subscribers. A payload that does not parse is logged and raises nothing.
// Callbacks the game does not use raise a text event (RawEvent) with the argument unparsed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/reactive/subject.h"
#include "game/publisher_sdk/banner_ad.h"
#include "game/publisher_sdk/boxed_value.h"
#include "game/publisher_sdk/enum_ad_type.h"
#include "game/publisher_sdk/kovix_error_message.h"
#include "game/publisher_sdk/kovix_records.h"

namespace KovixSDK {

using NullableString = std::optional<std::string_view>;
class FirebaseRemoteConfigHelper;

class KovixImplementationBase {
 public:
  static constexpr const char* PluginVersion = "3.3.0";
  static constexpr const char* AndroidVersion = "3.3.0";
  static constexpr const char* iOSVersion = "3.3.0";
  static constexpr const char* PluginName = "zk-engine";  // the engine's name, sent as the plugin name

  virtual ~KovixImplementationBase();

  // --- Operations, in slot order. ---
  virtual void SendCustomEventInternal(std::string_view eventName, const BoxedMap* parameters);
  virtual void KovixInit(bool withPrivacyPolicy);
  virtual void CheckPrivacyPolicy();
  virtual void ShowPrivacyPolicySettings();
  virtual void SavePrivValue(int32_t value);
  virtual int32_t GetPrivValue();
  virtual void SetPluginInformation(std::string_view name, std::string_view version);
  virtual void ConfirmUserIdChange();
  virtual void RequestGameConfig();
  virtual std::optional<std::string> GetConfigAll();
  virtual std::optional<std::string> GetConfigValue(std::string_view key);
  virtual void RequestRewardVideo(NullableString location, NullableString rewardType);
  virtual void RequestMoreApps(NullableString location);
  virtual void PlayVideo(NullableString location, NullableString rewardType);
  virtual void ShowInterstitial(NullableString location);
  virtual void PlayMoreApps(NullableString location);
  virtual void ClosedParentalGate(bool passed);
  virtual std::optional<std::string> GetAllPackages();
  virtual std::optional<std::string> GetPackage(std::string_view packageId);
  virtual void RequestPackages();
  virtual std::optional<std::string> GetKovixUserId();
  virtual void SetUserId(std::string_view userId);
  virtual std::optional<std::string> GetUserId();
  virtual std::optional<std::string> GetDeviceId();
  virtual void SetCustomBundleId(std::string_view bundleId);
  virtual std::optional<std::string> GetUserProvider();
  virtual void RequestDailyBonus();
  virtual void ShowDailyBonusNative();
  virtual void RequestBannerAd(BannerPosition position, BannerSize size);
  virtual void ShowBannerAd();
  virtual void HideBannerAd();
  virtual std::optional<std::string> GetDailyBonusConfig();
  virtual void CollectDailyBonus();
  virtual void RequestSplashScreen(NullableString location);
  virtual void ShowSplashScreen(NullableString location);
  virtual std::optional<std::string> GetImagePath(std::string_view url);
  virtual void RequestImage(std::string_view url);
  virtual void ClearDiskCache();
  virtual void PreloadItemAndBundleImages();
  virtual std::optional<std::string> GetKovixGameDataFromSdk();
  virtual void RequestPromotions();
  virtual std::optional<std::string> GetAllPromotions();
  virtual std::optional<std::string> GetBundlePromotion(std::string_view bundleId);
  virtual std::optional<std::string> GetPackagePromotion(std::string_view packageId);
  virtual void ShowPromotionScreen(std::string_view promotionId);
  virtual void RequestUserData();
  virtual void MergeUserData(std::string_view mergeData, std::string_view mergeType);
  virtual void ShowMergeConflictDialog(std::string_view title, std::string_view message,
                                       std::string_view localButtonText, std::string_view remoteButtonText,
                                       std::string_view mergeData);
  virtual void ShowSyncErrorDialog(std::string_view title, std::string_view message, std::string_view retryButtonText,
                                   std::string_view mergeData, std::string_view mergeType);
  virtual void ShowMergeFailedDialog(std::string_view title, std::string_view message, std::string_view retryButtonText,
                                     std::string_view mergeData, std::string_view mergeType);
  virtual std::optional<std::string> GetWalletFromSdk();
  virtual std::optional<std::string> GetInventoryFromSdk();
  virtual void AddCurrencyToWallet(std::string_view currencyId, int32_t amount);
  virtual void SubtractCurrencyFromWallet(std::string_view currencyId, int32_t amount);
  virtual void AddItemToInventory(std::string_view itemId, int32_t amount);
  virtual void SubtractItemFromInventory(std::string_view itemId, int32_t amount);
  virtual void CreateUniquePlayerItem(std::string_view itemId, std::string_view uniqueItemJson);
  virtual void AddUniquePlayerItemToInventory(std::string_view uniqueItemJson);
  virtual void UpdateUniquePlayerItemFromInventory(std::string_view uniqueItemJson);
  virtual void RemoveUniquePlayerItemFromInventory(std::string_view uniqueItemJson);
  virtual void BuyBundle(std::string_view bundleId, int32_t amount);
  virtual void OpenGacha(std::string_view gachaId);
  virtual void SetCurrencyLimit(std::string_view currencyId, int32_t limit);
  virtual void SetItemLimit(std::string_view itemId, int32_t limit);
  virtual void SetPrivateGameState(std::string_view stateJson);
  virtual std::optional<std::string> GetPrivateGameState();
  virtual void SetPublicGameState(std::string_view stateJson);
  virtual std::optional<std::string> GetPublicGameState();
  virtual void GetOtherUsersGameState(std::string_view userIdsJson);
  virtual void ResetPlayerData();
  virtual void ResetInventory();
  virtual void ResetWallet();
  virtual void UpdatePlayerData(std::string_view playerDataJson);
  virtual void ShowHelpCenterWebview(std::string_view url, std::string_view tags);
  virtual void ClaimToken(std::string_view token);
  virtual void RequestServerTime();
  virtual void RequestLiveEvent();
  virtual void OpenLiveEvent(std::string_view liveEventId);
  virtual std::optional<std::string> GetLiveEventConfig(std::string_view liveEventId);
  virtual std::optional<std::string> GetLiveEventStartDate(std::string_view liveEventId);
  virtual std::optional<std::string> GetLiveEventEndDate(std::string_view liveEventId);
  virtual void RequestTieredEvents();
  virtual std::optional<std::string> GetAllTieredEvents();
  virtual std::optional<std::string> GetTieredEventProgress(std::string_view tieredEventId);
  virtual void ShowTieredEventProgress(std::string_view tieredEventId);
  virtual void UserLogin(std::string_view provider);
  virtual void UserLogout();
  virtual void UserPlayAsGuest();
  virtual void ShowUnauthorizedDialog();
  virtual bool IsLoggedIn();
  virtual void ResetData();
  virtual void ShowNativeDialog(std::string_view title, std::string_view message, std::string_view buttonText);
  virtual void RequestAssetBundles();
  virtual std::optional<std::string> GetAllAssetBundles();
  virtual void RequestFirebaseRemoteConfig(int64_t cacheExpirationTime);
  virtual void SetFirebaseRemoteConfigDefaults(std::string_view json);
  virtual bool GetBooleanFirebaseRemoteConfig(std::string_view key, NullableString namespaceValue);
  virtual double GetDoubleFirebaseRemoteConfig(std::string_view key, NullableString namespaceValue);
  virtual int64_t GetLongFirebaseRemoteConfig(std::string_view key, NullableString namespaceValue);
  // The fetched value as text, else the pushed default; null when the service cannot be reached.
  virtual std::optional<std::string> GetStringFirebaseRemoteConfig(std::string_view key, NullableString namespaceValue);

  // Called once a frame by the SDK component: lets the native side deliver its queued callbacks.
  virtual void PumpCallbacks(float realDeltaSeconds) {}

  // --- Helpers over the operations. ---
  FirebaseRemoteConfigHelper GetFirebaseRemoteConfig();
  // Sends "privacyChanged" (the analytics event of a consent change).
  void TrackPrivacyPolicyChanged(bool withPersonalisedAds, bool withPersonalisedContent, std::string_view location,
                                 bool fromStartScreen);

  // --- Callbacks. ---
  // Routes one native callback to its fire method; false for a name the SDK never sends.
  bool DispatchCallback(std::string_view callbackName, std::string_view argument);

  void fireAdAvailable(std::string_view type);
  void fireAdNotAvailable(std::string_view type);
  void fireAdStart(std::string_view);
  void fireAdFinished(std::string_view json);
  void fireServerTimeRequestSuccess(std::string_view timestamp);
  void fireServerTimeRequestFailed(std::string_view json);
  void fireFirebaseRemoteConfigUpdated(std::string_view);
  void fireConfigUpdated(std::string_view);
  void firePrivacyPolicyStatus(std::string_view accepted);
  void fireOnResponseReceived(std::string_view json);

  zk::rx::Subject<enumAdType> OnAdAvailable;
  zk::rx::Subject<enumAdType> OnAdNotAvailable;
  zk::rx::Subject<zk::rx::Unit> OnAdStarted;
  zk::rx::Subject<KovixAdFinishedResponse> OnAdFinished;
  zk::rx::Subject<int64_t> OnServerTimeRequestSuccess;
  zk::rx::Subject<KovixErrorMessage> OnServerTimeRequestFailed;
  zk::rx::Subject<zk::rx::Unit> OnFirebaseRemoteConfigUpdated;
  zk::rx::Subject<zk::rx::Unit> OnConfigUpdated;
  zk::rx::Subject<bool> OnPrivacyPolicyStatus;
  zk::rx::Subject<KovixNotificationReward> OnNotificationRewardReceived;
  // The event of a callback the game does not interpret; null for a name that has a typed event.
  zk::rx::Subject<std::string>* RawEvent(std::string_view callbackName);

 protected:
  KovixImplementationBase();

 private:
  void fireRaw(std::string_view callbackName, std::string_view argument);
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, zk::rx::Subject<std::string>, Hash, std::equal_to<>> rawEvents_;
};

}  // namespace KovixSDK
