/*
 * Turns plain structs and numbers into documents ready for the writer. Preset functions fill a
 * Profile, and buildProfile converts it by adding the nested objects to the document first and the
 * record that refers to them last, as the root; the smaller records go straight from one or two
 * integers. Members and collection entries follow the order of the add calls, and the golden tests
 * compare bytes, so that order must be kept.
 */
#pragma once
// The game's save records (player profile, daily allocation, offline reward, daily reward) built from plain
// values the way the game fills them, for the golden-file tests and the benchmark.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialization/collection_records.h"
#include "engine/serialization/document.h"

namespace zk::nrbf::fixture {

inline constexpr std::string_view kGameLibrary = "GameData, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// isBool picks both the class name that is written and which of the two values is used; the other
// value is ignored.
struct SyncProperty {
  bool isBool = false;
  std::int64_t longValue = 0;
  bool boolValue = false;
};

struct Profile {
  bool soundMute = false;
  bool shopTabHasAlreadyPressed = false;
  bool characterTabHasAlreadyPressed = false;
  std::int64_t highScore = 0;
  // The only number that does not start at zero: a new profile is on level 1.
  std::int64_t currentLevel = 1;
  std::optional<std::string> currentSkin;
  std::optional<std::string> currentRandomSkin;
  std::optional<std::string> currentCharacter;
  std::int64_t hardCurrency = 0;
  std::int64_t softCurrency = 0;
  std::int64_t launchCount = 0;
  // Not optional, so even a new profile carries a list object with no items. The optional
  // collections below are written as null while unset, which differs from being set and empty.
  NetList<std::string> unlockedSkins;
  std::optional<NetDictionary<std::int32_t>> upgradeLookup;
  std::optional<NetHashSet> idBuffer;
  std::optional<NetDictionary<SyncProperty>> syncProps;
};

inline Value optionalString(const std::optional<std::string>& s) { return s ? Value::string(*s) : Value::null(); }

// The library argument goes to the root class, to every property object and to the declared
// property type, so they change together.
inline Document buildProfile(const Profile& p, std::string_view library = kGameLibrary) {
  const std::string lib(library);
  Document doc;
  ClassObject c("PlayerControl.PlayerProfileData", lib);
  c.add("SoundMute", Value::boolean(p.soundMute));
  c.add("ShopTabHasAlreadyPressed", Value::boolean(p.shopTabHasAlreadyPressed));
  c.add("CharacterTabHasAlreadyPressed", Value::boolean(p.characterTabHasAlreadyPressed));
  c.add("_highScore", Value::int64(p.highScore));
  c.add("_currentLevel", Value::int64(p.currentLevel));
  // The member type is passed explicitly because the value may be null, and a null does not tell
  // that the member holds a string.
  c.add("_currentSkin", MemberType::string(), optionalString(p.currentSkin));
  c.add("_currentRandomSkin", MemberType::string(), optionalString(p.currentRandomSkin));
  c.add("_currentCharacter", MemberType::string(), optionalString(p.currentCharacter));
  c.add("_hardCurrency", Value::int64(p.hardCurrency));
  c.add("_softCurrency", Value::int64(p.softCurrency));
  c.add("_launchCount", Value::int64(p.launchCount));
  c.add("UnlockedSkins", stringListType(), makeStringList(doc, p.unlockedSkins));
  c.add("_upgradeLookup", stringIntDictionaryType(),
        p.upgradeLookup ? makeStringIntDictionary(doc, *p.upgradeLookup) : Value::null());
  c.add("_idBuffer", stringHashSetType(), p.idBuffer ? makeStringHashSet(doc, *p.idBuffer) : Value::null());
  // The dictionary is declared over this one type name, while its entries are objects of the Bool
  // or Long class chosen below.
  const TypeRef propertyType{"PlayerControl.SyncronizedProperty", lib};
  // Stays a default Value when the profile has no property set, and is then added under the same
  // declared type as a filled one.
  Value syncProps;
  if (p.syncProps) {
    // Makes one object per entry and adds it to doc. The resulting dictionary holds references to
    // those objects in place of the plain properties, which is why this has to come before the
    // dictionary itself is made.
    auto objects = p.syncProps->mapValues([&](const std::string& key, const SyncProperty& prop) {
      ClassObject o(prop.isBool ? "PlayerControl.BoolSyncronizedProperty" : "PlayerControl.LongSyncronizedProperty",
                    lib);
      o.add("Value", prop.isBool ? Value::boolean(prop.boolValue) : Value::int64(prop.longValue));
      o.add("Key", MemberType::string(), Value::string(key));
      return Value::object(doc.add(std::move(o)));
    });
    syncProps = makeStringObjectDictionary(doc, objects, propertyType);
  }
  c.add("_syncProps", stringObjectDictionaryType(propertyType), syncProps);
  // c is moved from here, so its members must all have been added by now.
  doc.root = Value::object(doc.add(std::move(c)));
  return doc;
}

inline Document buildSingleLong(std::string_view className, std::string_view member, std::int64_t value) {
  Document doc;
  ClassObject c{std::string(className), std::string(kGameLibrary)};
  c.add(std::string(member), Value::int64(value));
  doc.root = Value::object(doc.add(std::move(c)));
  return doc;
}

inline Document buildAlloc(std::int64_t lastAllocDate) {
  return buildSingleLong("PlayerControl.VIPAllocContainer", "LastAllocDate", lastAllocDate);
}

inline Document buildDailyReward(std::int64_t lastTimeUsed) {
  return buildSingleLong("DailyReward.DailyRewardContainer", "LastTimeUsed", lastTimeUsed);
}

inline Document buildOfflineReward(std::int64_t lastRewardDateTime, std::int64_t totalMinutes) {
  Document doc;
  ClassObject c{"OfflineReward.RewardPackage", std::string(kGameLibrary)};
  c.add("LastRewardDateTime", Value::int64(lastRewardDateTime));
  c.add("TotalMinutes", Value::int64(totalMinutes));
  doc.root = Value::object(doc.add(std::move(c)));
  return doc;
}

// The seven synchronised properties in registration order.
inline void registerProperties(Profile& p) {
  // An existing set is kept, and one is created only if absent; the adds below need it to be
  // there.
  if (!p.syncProps) p.syncProps.emplace();
  for (const char* key : {"idealLaunches", "perfectLaunches", "acroTricksCount", "totalBoostCount",
                          "highScoreBeatenCount", "totalSoftCurrencyChanged"}) {
    // A default SyncProperty is a long property with value 0.
    p.syncProps->add(key, SyncProperty{});
  }
  // The initialisers follow the field order isBool, longValue, boolValue, so this is a bool
  // property that starts as false.
  p.syncProps->add("tutorialCompleted", SyncProperty{true, 0, false});
}

inline Profile newProfile() { return Profile{}; }

inline Profile registeredProfile() {
  Profile p;
  registerProperties(p);
  return p;
}

inline Profile playedProfile() {
  Profile p;
  // Has to come before the find calls at the end, which change entries that must already exist.
  registerProperties(p);
  p.soundMute = true;
  p.characterTabHasAlreadyPressed = true;
  p.highScore = 1234;
  p.currentLevel = 3;
  p.currentSkin = "skin_duck";
  p.currentCharacter = "girl";
  p.hardCurrency = 25;
  p.softCurrency = 98765432109;
  p.launchCount = 42;
  // One call for all three names, which the golden test sees as version 1. The upgrades below are
  // added one by one and end at version 4.
  p.unlockedSkins.addRange({"skin_default", "skin_duck", "skin_shark"});
  p.upgradeLookup.emplace();
  p.upgradeLookup->add("boost", 2);
  p.upgradeLookup->add("speed", 5);
  p.upgradeLookup->add("acceleration", 1);
  p.upgradeLookup->add("offlineEarning", 0);
  p.idBuffer.emplace();
  p.idBuffer->add("skin_duck");
  p.idBuffer->add("skin_shark");
  p.syncProps->find("perfectLaunches")->longValue = 17;
  p.syncProps->find("totalSoftCurrencyChanged")->longValue = 98765432109;
  p.syncProps->find("tutorialCompleted")->boolValue = true;
  return p;
}

// These three values are stored in the golden files, so changing one calls for a new file to
// match.
inline constexpr std::int64_t kAllocDate = 638396640000000000;
inline constexpr std::int64_t kRewardTime = 1703980800000;
inline constexpr std::int64_t kOfflineMinutes = 95;

}  // namespace zk::nrbf::fixture
