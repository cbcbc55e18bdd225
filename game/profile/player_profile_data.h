#pragma once
// Everything the game remembers about the player, as one record: best distance, level, currencies, skins,
// the selected character, ability levels, a few flags and the synchronised counters. It merges each of its
// synchronised values with the cloud copy (a merge never lowers a value) and fires the profile's signals
// when values change. The collections keep the runtime's capacity and version bookkeeping, so the save
// file has the very bytes .NET's serialiser writes for the same history.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialization/net_dictionary.h"
#include "engine/serialization/net_hash_set.h"
#include "engine/serialization/net_list.h"
#include "game/core/signal.h"
#include "game/profile/skin_unlock_data.h"
#include "game/profile/syncronized_property.h"
#include "platform/cloud/key_value_store.h"

namespace PlayerControl {

// Cloud keys of the record's own values (the properties use their own keys).
namespace CloudKeys {
inline constexpr std::string_view HighScore = "HighScore";
inline constexpr std::string_view CurrentLevel = "CurrentLevel";
inline constexpr std::string_view LaunchCount = "LaunchCount";
inline constexpr std::string_view UnlockedSkins = "UnlockedSkins";
inline constexpr std::string_view UpgradeLookup = "UpgradeLookup";
}  // namespace CloudKeys

// Keys of the synchronised properties, in registration order.
namespace SyncKeys {
inline constexpr std::string_view IdealLaunches = "idealLaunches";
inline constexpr std::string_view PerfectLaunches = "perfectLaunches";
inline constexpr std::string_view AcroTricksCount = "acroTricksCount";
inline constexpr std::string_view TotalBoostCount = "totalBoostCount";
inline constexpr std::string_view HighScoreBeatenCount = "highScoreBeatenCount";
inline constexpr std::string_view TotalSoftCurrencyChanged = "totalSoftCurrencyChanged";
inline constexpr std::string_view TutorialCompleted = "tutorialCompleted";
}  // namespace SyncKeys

class PlayerProfileData {
 public:
  using UpgradeMap = zk::nrbf::NetDictionary<std::int32_t>;
  using PropertyMap = zk::nrbf::NetDictionary<std::shared_ptr<SyncronizedProperty>>;

  PlayerProfileData() = default;
  PlayerProfileData(const PlayerProfileData&) = delete;
  PlayerProfileData& operator=(const PlayerProfileData&) = delete;

  bool SoundMute = false;
  bool ShopTabHasAlreadyPressed = false;
  bool CharacterTabHasAlreadyPressed = false;
  zk::nrbf::NetList<std::string> UnlockedSkins;  // no duplicates, in unlock order

  // Setters fire the matching PlayerProfile signal when the value changes. A change of the values that
  // matter most (best distance, level, currencies, upgrades, unlocks, also through a merge) asks the profile
  // for a save.
  std::int64_t HighScore() const { return _highScore; }
  void SetHighScore(std::int64_t value);
  std::int64_t CurrentLevel() const { return _currentLevel; }
  void SetCurrentLevel(std::int64_t value);
  std::int64_t HardCurrency() const { return _hardCurrency; }
  void SetHardCurrency(std::int64_t value);
  std::int64_t SoftCurrency() const { return _softCurrency; }
  void SetSoftCurrency(std::int64_t value);
  std::int64_t LaunchCount() const { return _launchCount; }
  void SetLaunchCount(std::int64_t value);

  // Strings may be null (never set), which the save keeps apart from empty.
  const std::optional<std::string>& CurrentSkin() const { return _currentSkin; }
  void SetCurrentSkin(std::optional<std::string> id) { _currentSkin = std::move(id); }
  const std::optional<std::string>& CurrentRandomSkin() const { return _currentRandomSkin; }
  void SetCurrentRandomSkin(std::optional<std::string> id) { _currentRandomSkin = std::move(id); }
  const std::optional<std::string>& CurrentCharacter() const { return _currentCharacter; }
  // Always fires CurrentCharacterChanged, also for the same id.
  void SetCurrentCharacter(std::string id);

  // Made empty on first use, as the save records an unused collection as null.
  UpgradeMap& UpgradeLookup();
  zk::nrbf::NetHashSet& IdBuffer();
  PropertyMap& SyncProps();
  const std::optional<UpgradeMap>& RawUpgradeLookup() const { return _upgradeLookup; }
  const std::optional<zk::nrbf::NetHashSet>& RawIdBuffer() const { return _idBuffer; }
  const std::optional<PropertyMap>& RawSyncProps() const { return _syncProps; }

  // The synchronised flag "tutorialCompleted"; setting it merges into the cloud at once.
  bool TutorialCompleted();
  void SetTutorialCompleted(bool value);

  // Registers the seven properties in order; a property already present (loaded) keeps its value.
  void InitSyncProperties();
  template <class T>
  void InitProp(std::string_view propertyKey);

  LongSyncronizedProperty* GetLongSyncProp(std::string_view key);
  BoolSyncronizedProperty* GetBoolSyncProp(std::string_view key);
  void IncreaseLong(std::string_view property, std::int64_t value);
  void SetLongValue(std::string_view key, std::int64_t value);
  // 0 (and an error in the log) for a key that is not registered.
  std::int64_t GetLongValue(std::string_view property);
  // Null when no long property has the key.
  SignalsFramework::Signal<std::int64_t>* GetPropChangedSignal(std::string_view property);

  std::int32_t GetUpgradeLevel(std::string_view id);
  // Stores level + 1 and fires AbilityDataChanged.
  void UpgradeAbility(std::string_view id);
  // Appends the id unless present; fires nothing.
  void UnlockSkin(std::string_view skinId);

  // Merges with the cloud copy of the process's store.
  void DoFullCloudSync(bool overrideCloud);
  void SyncScore(bool overrideCloud);
  void SyncCurrentLevel(bool overrideCloud);
  void SyncAchievementData(bool overrideCloud);
  void SyncUnlockedSkins(bool overrideCloud);
  void SyncAbilityUpgrades(bool overrideCloud);
  void SyncProperties(bool overrideCloud);

 private:
  friend class ProfileDataSerializer;

  // Each merge says whether it changed the local value.
  static bool SyncLong(zk::platform::KeyValueStore& store, std::string_view key, std::int64_t& value,
                       bool overrideCloud, SignalsFramework::Signal<std::int64_t>* signal);
  bool SyncIdListSkins(zk::platform::KeyValueStore& store, std::string_view key,
                       zk::nrbf::NetList<std::string>& localList, bool overrideCloud,
                       SignalsFramework::Signal<SkinUnlockData>* signal);
  static bool SyncDictionary(zk::platform::KeyValueStore& store, std::string_view key, UpgradeMap& localMap,
                             bool overrideCloud, SignalsFramework::Signal<>* signal);

  std::int64_t _highScore = 0;
  std::int64_t _currentLevel = 1;
  std::optional<std::string> _currentSkin;
  std::optional<std::string> _currentRandomSkin;
  std::optional<std::string> _currentCharacter;
  std::int64_t _hardCurrency = 0;
  std::int64_t _softCurrency = 0;
  std::int64_t _launchCount = 0;
  std::optional<UpgradeMap> _upgradeLookup;
  std::optional<zk::nrbf::NetHashSet> _idBuffer;
  std::optional<PropertyMap> _syncProps;
};

template <class T>
void PlayerProfileData::InitProp(std::string_view propertyKey) {
  PropertyMap& props = SyncProps();
  if (props.contains(propertyKey)) return;
  auto prop = std::make_shared<T>();
  prop->Key = std::string(propertyKey);
  props.add(std::string(propertyKey), std::move(prop));
}

}  // namespace PlayerControl
