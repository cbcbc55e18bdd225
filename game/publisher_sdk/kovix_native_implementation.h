/*
 * Presents the whole publisher SDK as one C++ interface and hands the work to a shared NativeSdk
 * object, which may be null. The overrides fall into commands that return nothing, reads that
 * return optional text, and a few typed reads that return a number or a bool. The private Call()
 * takes a method name and an argument list, giving the differently shaped operations a single
 * route to the native side. Besides the native pointer the class declares no data, so results are
 * not cached in it.
 */
#pragma once
// The facade over a native SDK: every operation becomes a call of the native method named after it (first
// letter lower-cased, a few exceptions), with the same arguments in the same order. Text results are
// returned as they come; numeric and boolean results are converted from the text. Without a native SDK
// every operation does nothing and answers null.
#include <initializer_list>
#include <memory>

#include "game/publisher_sdk/kovix_implementation_base.h"
#include "platform/publisher_sdk/native_sdk.h"

namespace KovixSDK {

// Every operation inherited from KovixImplementationBase is marked override, so a signature
// changed in one of the two classes but not in the other stops the build instead of quietly adding
// a second function.
class KovixNativeImplementation : public KovixImplementationBase {
 public:
  // The default null argument builds a facade with no SDK behind it, and explicit keeps a
  // shared_ptr from turning into a facade by implicit conversion.
  explicit KovixNativeImplementation(std::shared_ptr<zk::platform::NativeSdk> native = nullptr);
  ~KovixNativeImplementation() override;

  // Lends the pointer without sharing ownership. Test it for null, and do not keep it beyond the
  // life of the shared_ptr that holds it.
  zk::platform::NativeSdk* native() const { return native_.get(); }
  // Refers to the member itself, not to a copy. Copy the shared_ptr when the SDK must outlive this
  // object.
  const std::shared_ptr<zk::platform::NativeSdk>& nativeShared() const { return native_; }

  // The parameters come by pointer, so an event can be sent with none by passing null. The map is
  // const and stays the caller's.
  void SendCustomEventInternal(std::string_view eventName, const BoxedMap* parameters) override;
  void KovixInit(bool withPrivacyPolicy) override;
  void CheckPrivacyPolicy() override;
  void ShowPrivacyPolicySettings() override;
  void SavePrivValue(int32_t value) override;
  // A plain int32_t has no room for a missing answer, so callers cannot tell one from a real
  // number. The optional text reads below can make that difference.
  int32_t GetPrivValue() override;
  void SetPluginInformation(std::string_view name, std::string_view version) override;
  void ConfirmUserIdChange() override;
  void RequestGameConfig() override;
  // An empty optional means there was no answer, which is distinct from an answer that is an empty
  // string.
  std::optional<std::string> GetConfigAll() override;
  std::optional<std::string> GetConfigValue(std::string_view key) override;
  void RequestRewardVideo(NullableString location, NullableString rewardType) override;
  void RequestMoreApps(NullableString location) override;
  void PlayVideo(NullableString location, NullableString rewardType) override;
  void ShowInterstitial(NullableString location) override;
  void PlayMoreApps(NullableString location) override;
  void ClosedParentalGate(bool passed) override;
  std::optional<std::string> GetAllPackages() override;
  std::optional<std::string> GetPackage(std::string_view packageId) override;
  void RequestPackages() override;
  std::optional<std::string> GetKovixUserId() override;
  void SetUserId(std::string_view userId) override;
  std::optional<std::string> GetUserId() override;
  std::optional<std::string> GetDeviceId() override;
  void SetCustomBundleId(std::string_view bundleId) override;
  std::optional<std::string> GetUserProvider() override;
  void RequestDailyBonus() override;
  void ShowDailyBonusNative() override;
  void RequestBannerAd(BannerPosition position, BannerSize size) override;
  void ShowBannerAd() override;
  void HideBannerAd() override;
  std::optional<std::string> GetDailyBonusConfig() override;
  void CollectDailyBonus() override;
  void RequestSplashScreen(NullableString location) override;
  void ShowSplashScreen(NullableString location) override;
  std::optional<std::string> GetImagePath(std::string_view url) override;
  void RequestImage(std::string_view url) override;
  void ClearDiskCache() override;
  void PreloadItemAndBundleImages() override;
  // KovixGameData::RefreshFromSdk reads this text and puts "{}" in place of a null answer.
  std::optional<std::string> GetKovixGameDataFromSdk() override;
  void RequestPromotions() override;
  std::optional<std::string> GetAllPromotions() override;
  std::optional<std::string> GetBundlePromotion(std::string_view bundleId) override;
  std::optional<std::string> GetPackagePromotion(std::string_view packageId) override;
  void ShowPromotionScreen(std::string_view promotionId) override;
  void RequestUserData() override;
  void MergeUserData(std::string_view mergeData, std::string_view mergeType) override;
  // Five text arguments in a row all have the same type, so swapping two of them still compiles.
  // In this dialog both button texts come before the merge data.
  void ShowMergeConflictDialog(std::string_view title, std::string_view message, std::string_view localButtonText,
                               std::string_view remoteButtonText, std::string_view mergeData) override;
  // Here a single button text is followed by mergeData and then mergeType, the same order that
  // MergeUserData takes them in.
  void ShowSyncErrorDialog(std::string_view title, std::string_view message, std::string_view retryButtonText,
                           std::string_view mergeData, std::string_view mergeType) override;
  void ShowMergeFailedDialog(std::string_view title, std::string_view message, std::string_view retryButtonText,
                             std::string_view mergeData, std::string_view mergeType) override;
  // KovixPlayerData::RefreshFromSdk reads the wallet here and the inventory through a second call,
  // so the two texts are separate snapshots.
  std::optional<std::string> GetWalletFromSdk() override;
  std::optional<std::string> GetInventoryFromSdk() override;
  void AddCurrencyToWallet(std::string_view currencyId, int32_t amount) override;
  void SubtractCurrencyFromWallet(std::string_view currencyId, int32_t amount) override;
  void AddItemToInventory(std::string_view itemId, int32_t amount) override;
  void SubtractItemFromInventory(std::string_view itemId, int32_t amount) override;
  // Creating takes the item id beside the JSON, while the add, update and remove operations below
  // take the JSON alone.
  void CreateUniquePlayerItem(std::string_view itemId, std::string_view uniqueItemJson) override;
  void AddUniquePlayerItemToInventory(std::string_view uniqueItemJson) override;
  void UpdateUniquePlayerItemFromInventory(std::string_view uniqueItemJson) override;
  void RemoveUniquePlayerItemFromInventory(std::string_view uniqueItemJson) override;
  void BuyBundle(std::string_view bundleId, int32_t amount) override;
  void OpenGacha(std::string_view gachaId) override;
  void SetCurrencyLimit(std::string_view currencyId, int32_t limit) override;
  void SetItemLimit(std::string_view itemId, int32_t limit) override;
  void SetPrivateGameState(std::string_view stateJson) override;
  std::optional<std::string> GetPrivateGameState() override;
  void SetPublicGameState(std::string_view stateJson) override;
  std::optional<std::string> GetPublicGameState() override;
  // The ids travel as one JSON text, so a request for several users is still a single call.
  void GetOtherUsersGameState(std::string_view userIdsJson) override;
  void ResetPlayerData() override;
  void ResetInventory() override;
  void ResetWallet() override;
  void UpdatePlayerData(std::string_view playerDataJson) override;
  void ShowHelpCenterWebview(std::string_view url, std::string_view tags) override;
  void ClaimToken(std::string_view token) override;
  void RequestServerTime() override;
  void RequestLiveEvent() override;
  void OpenLiveEvent(std::string_view liveEventId) override;
  std::optional<std::string> GetLiveEventConfig(std::string_view liveEventId) override;
  std::optional<std::string> GetLiveEventStartDate(std::string_view liveEventId) override;
  std::optional<std::string> GetLiveEventEndDate(std::string_view liveEventId) override;
  void RequestTieredEvents() override;
  std::optional<std::string> GetAllTieredEvents() override;
  std::optional<std::string> GetTieredEventProgress(std::string_view tieredEventId) override;
  void ShowTieredEventProgress(std::string_view tieredEventId) override;
  void UserLogin(std::string_view provider) override;
  void UserLogout() override;
  void UserPlayAsGuest() override;
  void ShowUnauthorizedDialog() override;
  bool IsLoggedIn() override;
  void ResetData() override;
  void ShowNativeDialog(std::string_view title, std::string_view message, std::string_view buttonText) override;
  void RequestAssetBundles() override;
  std::optional<std::string> GetAllAssetBundles() override;
  void RequestFirebaseRemoteConfig(int64_t cacheExpirationTime) override;
  void SetFirebaseRemoteConfigDefaults(std::string_view json) override;
  // The four typed getters differ only in their result. Only the string version can report a
  // missing answer, because bool, double and int64_t have no null.
  bool GetBooleanFirebaseRemoteConfig(std::string_view key, NullableString namespaceValue) override;
  double GetDoubleFirebaseRemoteConfig(std::string_view key, NullableString namespaceValue) override;
  int64_t GetLongFirebaseRemoteConfig(std::string_view key, NullableString namespaceValue) override;
  std::optional<std::string> GetStringFirebaseRemoteConfig(std::string_view key,
                                                           NullableString namespaceValue) override;

  void PumpCallbacks(float realDeltaSeconds) override;

  // Native-only members.
  void RegisterDevice(std::string_view projectId);
  // From here to clearLog the members carry no override, so the compiler does not check them
  // against the base class.
  void EnablePushNotifications();
  void DisablePushNotifications();
  void RequestDangerousPermission(std::string_view permission, std::string_view rationale,
                                  std::string_view denyRationale);
  void SetProductionEnvironment();
  void SetStagingEnvironment();
  // This name and clearLog already start with a lower-case letter, so lower-casing the first
  // letter leaves them as they are.
  std::optional<std::string> getLog();
  void clearLog();

 private:
  // The default empty list lets operations without arguments pass just the method name. An
  // initializer_list does not own its elements: they live until the end of the calling expression,
  // so the list must not be stored for later use.
  std::optional<std::string> Call(std::string_view method, std::initializer_list<zk::platform::NativeArg> args = {});

  // Shared ownership keeps the SDK alive at least as long as this facade holds it. It is null when
  // the facade was built without an SDK.
  std::shared_ptr<zk::platform::NativeSdk> native_;
};

}  // namespace KovixSDK
