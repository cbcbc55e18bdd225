/*
 * Holds the player's record, reports its changes to PlayerProfile and merges it with the cloud
 * key-value store. Setters store the value before they fire their signal, so handlers read the new
 * state. The merges of numbers, skins and upgrades read the cloud copy, combine it with the local
 * one and write the result back to the store; they keep the larger number, the union of the ids
 * and the higher level of each ability. With `overrideCloud` the local side replaces the cloud
 * copy instead. The named counters and the tutorial flag are separate property objects that sync
 * themselves.
 */
#include "game/profile/player_profile_data.h"

#include "engine/core/log.h"
#include "game/profile/player_profile.h"

namespace PlayerControl {

using zk::platform::CloudValue;
using zk::platform::KeyValueStore;

void PlayerProfileData::SetHighScore(std::int64_t value) {
  // An equal value stops here, so setting the same score again causes neither a save nor a signal.
  if (value == _highScore) return;
  _highScore = value;
  PlayerProfile::RecordChanged(this);
  PlayerProfile::HighScoreChanged.Fire(value);
}

void PlayerProfileData::SetCurrentLevel(std::int64_t value) {
  if (value == _currentLevel) return;
  _currentLevel = value;
  PlayerProfile::RecordChanged(this);
  PlayerProfile::CurrentLevelChanged.Fire(value);
}

void PlayerProfileData::SetHardCurrency(std::int64_t value) {
  if (value == _hardCurrency) return;
  _hardCurrency = value;
  PlayerProfile::RecordChanged(this);
  PlayerProfile::HardCurrencyChanged.Fire(value);
}

void PlayerProfileData::SetSoftCurrency(std::int64_t value) {
  if (value == _softCurrency) return;
  _softCurrency = value;
  PlayerProfile::RecordChanged(this);
  PlayerProfile::SoftCurrencyChanged.Fire(value);
}

// Unlike the setters above, this one asks for no save; the count reaches the file with the next
// write.
void PlayerProfileData::SetLaunchCount(std::int64_t value) {
  if (value == _launchCount) return;
  _launchCount = value;
  PlayerProfile::LaunchCountChanged.Fire(value);
}

void PlayerProfileData::SetCurrentCharacter(std::string id) {
  _currentCharacter = id;
  PlayerProfile::CurrentCharacterChanged.Fire(id);
}

// The map is optional and made on first use, so a record that holds none behaves like one with an
// empty map.
PlayerProfileData::UpgradeMap& PlayerProfileData::UpgradeLookup() {
  if (!_upgradeLookup) _upgradeLookup.emplace();
  return *_upgradeLookup;
}

zk::nrbf::NetHashSet& PlayerProfileData::IdBuffer() {
  if (!_idBuffer) _idBuffer.emplace();
  return *_idBuffer;
}

PlayerProfileData::PropertyMap& PlayerProfileData::SyncProps() {
  if (!_syncProps) _syncProps.emplace();
  return *_syncProps;
}

bool PlayerProfileData::TutorialCompleted() {
  auto* prop = GetBoolSyncProp(SyncKeys::TutorialCompleted);
  return prop && prop->Value;
}

void PlayerProfileData::SetTutorialCompleted(bool value) {
  if (auto* prop = GetBoolSyncProp(SyncKeys::TutorialCompleted)) prop->SetValue(value);
}

// A counter must be registered here to work in a fresh record: IncreaseLong and SetLongValue
// ignore a key they cannot find, without a log entry.
void PlayerProfileData::InitSyncProperties() {
  InitProp<LongSyncronizedProperty>(SyncKeys::IdealLaunches);
  InitProp<LongSyncronizedProperty>(SyncKeys::PerfectLaunches);
  InitProp<LongSyncronizedProperty>(SyncKeys::AcroTricksCount);
  InitProp<LongSyncronizedProperty>(SyncKeys::TotalBoostCount);
  InitProp<LongSyncronizedProperty>(SyncKeys::HighScoreBeatenCount);
  InitProp<LongSyncronizedProperty>(SyncKeys::TotalSoftCurrencyChanged);
  InitProp<BoolSyncronizedProperty>(SyncKeys::TutorialCompleted);
}

LongSyncronizedProperty* PlayerProfileData::GetLongSyncProp(std::string_view key) {
  auto* slot = SyncProps().find(key);
  // Null for an unknown key and also for a key whose property has another type, so asking for the
  // tutorial flag as a long finds nothing.
  return slot ? dynamic_cast<LongSyncronizedProperty*>(slot->get()) : nullptr;
}

BoolSyncronizedProperty* PlayerProfileData::GetBoolSyncProp(std::string_view key) {
  auto* slot = SyncProps().find(key);
  return slot ? dynamic_cast<BoolSyncronizedProperty*>(slot->get()) : nullptr;
}

void PlayerProfileData::IncreaseLong(std::string_view property, std::int64_t value) {
  if (auto* prop = GetLongSyncProp(property)) prop->SetValue(prop->Value + value);
}

void PlayerProfileData::SetLongValue(std::string_view key, std::int64_t value) {
  if (auto* prop = GetLongSyncProp(key)) prop->SetValue(value);
}

std::int64_t PlayerProfileData::GetLongValue(std::string_view property) {
  if (auto* prop = GetLongSyncProp(property)) return prop->Value;
  zk::log::get("profile")->error("no long property \"{}\" is registered", property);
  return 0;
}

SignalsFramework::Signal<std::int64_t>* PlayerProfileData::GetPropChangedSignal(std::string_view property) {
  auto* prop = GetLongSyncProp(property);
  return prop ? &prop->PropertyChanged() : nullptr;
}

std::int32_t PlayerProfileData::GetUpgradeLevel(std::string_view id) {
  const std::int32_t* level = UpgradeLookup().find(id);
  return level ? *level : 0;
}

void PlayerProfileData::UpgradeAbility(std::string_view id) {
  // An ability without an entry counts as level 0, so its first upgrade stores 1.
  std::int32_t level = GetUpgradeLevel(id) + 1;
  UpgradeLookup().set(std::string(id), level);
  PlayerProfile::RecordChanged(this);
  PlayerProfile::AbilityDataChanged.Fire(UnlockedAbilityData{std::string(id), level});
}

// Fires no signal; PlayerProfile::UnlockSkin does that after the cloud merge.
void PlayerProfileData::UnlockSkin(std::string_view skinId) {
  std::string id(skinId);
  if (UnlockedSkins.contains(id)) return;
  UnlockedSkins.add(std::move(id));
  PlayerProfile::RecordChanged(this);
}

// The launch count is not part of this; it is merged through SyncAchievementData each time it is
// increased.
void PlayerProfileData::DoFullCloudSync(bool overrideCloud) {
  SyncScore(overrideCloud);
  SyncCurrentLevel(overrideCloud);
  SyncUnlockedSkins(overrideCloud);
  SyncAbilityUpgrades(overrideCloud);
  SyncProperties(overrideCloud);
}

void PlayerProfileData::SyncScore(bool overrideCloud) {
  if (SyncLong(KeyValueStore::current(), CloudKeys::HighScore, _highScore, overrideCloud,
               &PlayerProfile::HighScoreChanged))
    PlayerProfile::RecordChanged(this);
}

void PlayerProfileData::SyncCurrentLevel(bool overrideCloud) {
  if (SyncLong(KeyValueStore::current(), CloudKeys::CurrentLevel, _currentLevel, overrideCloud,
               &PlayerProfile::CurrentLevelChanged))
    PlayerProfile::RecordChanged(this);
}

void PlayerProfileData::SyncAchievementData(bool overrideCloud) {
  SyncLong(KeyValueStore::current(), CloudKeys::LaunchCount, _launchCount, overrideCloud,
           &PlayerProfile::LaunchCountChanged);
}

void PlayerProfileData::SyncUnlockedSkins(bool overrideCloud) {
  if (SyncIdListSkins(KeyValueStore::current(), CloudKeys::UnlockedSkins, UnlockedSkins, overrideCloud,
                      &PlayerProfile::UnlockedSkinsChanged))
    PlayerProfile::RecordChanged(this);
}

void PlayerProfileData::SyncAbilityUpgrades(bool overrideCloud) {
  if (SyncDictionary(KeyValueStore::current(), CloudKeys::UpgradeLookup, UpgradeLookup(), overrideCloud,
                     &PlayerProfile::AbilitiesChanged))
    PlayerProfile::RecordChanged(this);
}

void PlayerProfileData::SyncProperties(bool overrideCloud) {
  auto& store = KeyValueStore::current();
  // Registration order; a property's handlers cannot add or remove properties, but take a copy anyway.
  for (auto& [key, prop] : SyncProps().pairs())
    if (prop) prop->Sync(store, overrideCloud);
}

// Works on the field by reference and so bypasses its setter; that is why the signal is fired here
// and the caller uses the result to ask for a save. A local 700 against 1200 in the cloud becomes
// 1200 and returns true. A local 1200 against 700 stays, raises the cloud to 1200 and returns
// false.
bool PlayerProfileData::SyncLong(KeyValueStore& store, std::string_view key, std::int64_t& value, bool overrideCloud,
                                 SignalsFramework::Signal<std::int64_t>* signal) {
  std::int64_t cloud = store.getLong(key);
  std::int64_t before = value;
  if (!overrideCloud && value < cloud) value = cloud;
  if (signal && value != before) signal->Fire(value);
  store.setLong(key, value);
  return value != before;
}

bool PlayerProfileData::SyncIdListSkins(KeyValueStore& store, std::string_view key,
                                        zk::nrbf::NetList<std::string>& localList, bool overrideCloud,
                                        SignalsFramework::Signal<SkinUnlockData>* signal) {
  zk::nrbf::NetHashSet& ids = IdBuffer();
  ids.clear();
  auto cloud = store.getList(key);
  bool added = false;
  // Local ids go in first, so only ids the player lacks count as new. Local a and b with b and c
  // in the cloud give all three, and the signal fires for c alone.
  for (const auto& id : localList.items()) ids.add(id);
  if (cloud && !overrideCloud) {
    for (const CloudValue& entry : *cloud) {
      const auto* id = std::get_if<std::string>(&entry);
      if (!id || id->empty()) continue;
      // Tested before the id is added, so an id listed twice in the cloud is announced once.
      if (!ids.contains(*id)) {
        added = true;
        if (signal) signal->Fire(SkinUnlockData{*id, true});
      }
      ids.add(*id);
    }
  }
  // Refilled from the set in both modes, which also removes duplicates from the local list. With
  // the override no cloud id is taken in and the result is false.
  localList.clear();
  localList.addRange(ids.elements());
  store.setStringList(key, localList.items());
  return added;
}

// Levels can only rise here: local x at 2 with x at 4 and y at 1 in the cloud gives 4 and 1. If
// the cloud has no map, the local one is still written there.
bool PlayerProfileData::SyncDictionary(KeyValueStore& store, std::string_view key, UpgradeMap& localMap,
                                       bool overrideCloud, SignalsFramework::Signal<>* signal) {
  auto cloud = store.getMap(key);
  bool changed = false;
  if (cloud && !overrideCloud) {
    for (const auto& [id, value] : *cloud) {
      const auto* wide = std::get_if<std::int64_t>(&value);
      if (!wide) continue;  // only integers are ever written here
      auto level = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*wide)));
      const std::int32_t* local = localMap.find(id);
      if (!local || *local < level) {
        localMap.set(id, level);
        changed = true;
      }
    }
  }
  store.setIntMap(key, localMap.pairs());
  // One signal covers the whole merge, fired after both sides hold the same levels.
  if (changed && signal) signal->Fire();
  return changed;
}

}  // namespace PlayerControl
