/*
 * Turns a profile into a graph of records and back. Writing adds the collections and property
 * objects to one document, adds the profile object that refers to them last, and hands the
 * document to the byte writer. Reading parses the bytes, checks the root's class, then fills a
 * fresh profile member by member and gives up on an error, so a caller never gets a half-filled
 * profile. Both directions touch the private fields directly rather than through the setters, so
 * saving or loading fires no signal and asks for no save.
 */
#include "game/profile/profile_data_serializer.h"

#include <fmt/format.h>

#include "engine/serialization/collection_records.h"
#include "engine/serialization/reader.h"
#include "engine/serialization/writer.h"
#include "game/profile/game_library.h"

namespace PlayerControl {

using namespace zk::nrbf;

namespace {

// Keeps a string that was never set apart from an empty one: no value becomes a null, while ""
// stays a string.
Value optionalString(const std::optional<std::string>& s) { return s ? Value::string(*s) : Value::null(); }

// Puts the class and member in front of the reason, as in
// "PlayerControl.PlayerProfileData._highScore: not an integer", so a log shows which field was
// refused.
Error memberError(std::string_view member, std::string_view what) {
  return Error{0, fmt::format("{}.{}: {}", ProfileDataSerializer::kClassName, member, what)};
}

// Each reader leaves the field alone when the member is missing.
Result<void> readBool(const ClassObject& c, std::string_view name, bool& out) {
  const Value* v = c.get(name);
  if (!v) return {};
  if (!v->is(PrimitiveType::Boolean)) return memberError(name, "not a Boolean");
  out = v->asBool();
  return {};
}

// Takes whatever primitive toInt64 can convert, where readBool insists on the exact type. An empty
// result from the conversion is an error and leaves the field untouched.
Result<void> readInt64(const ClassObject& c, std::string_view name, std::int64_t& out) {
  const Value* v = c.get(name);
  if (!v) return {};
  auto i = v->isPrimitive() ? v->toInt64() : std::nullopt;
  if (!i) return memberError(name, "not an integer");
  out = *i;
  return {};
}

// Three outcomes: a missing member keeps the field as it is, a null clears it, and a string
// replaces it.
Result<void> readString(const ClassObject& c, std::string_view name, std::optional<std::string>& out) {
  const Value* v = c.get(name);
  if (!v) return {};
  if (v->isNull()) {
    out.reset();
    return {};
  }
  if (!v->isString()) return memberError(name, "not a string");
  out = v->text();
  return {};
}

// Rebuilds one property from its object. The stored class name picks the C++ type, and Value must
// then fit that type. Unlike a missing profile member, a missing Value is an error, as is a class
// name other than the two known ones.
Result<std::shared_ptr<SyncronizedProperty>> readProperty(const Document& doc, const std::string& key,
                                                          const Value& value) {
  const ClassObject* o = doc.classOf(value);
  if (!o) return Error{0, fmt::format("property \"{}\" is not an object", key)};
  const Value* k = o->get("Key");
  const Value* v = o->get("Value");
  if (!v) return Error{0, fmt::format("property \"{}\" has no Value", key)};
  std::shared_ptr<SyncronizedProperty> prop;
  if (o->typeName == ProfileDataSerializer::kLongPropertyClass) {
    auto i = v->isPrimitive() ? v->toInt64() : std::nullopt;
    if (!i) return Error{0, fmt::format("property \"{}\": Value is not an integer", key)};
    auto p = std::make_shared<LongSyncronizedProperty>();
    p->Value = *i;
    prop = p;
  } else if (o->typeName == ProfileDataSerializer::kBoolPropertyClass) {
    if (!v->is(PrimitiveType::Boolean)) return Error{0, fmt::format("property \"{}\": Value is not a Boolean", key)};
    auto p = std::make_shared<BoolSyncronizedProperty>();
    p->Value = v->asBool();
    prop = p;
  } else {
    return Error{0, fmt::format("property \"{}\" has the unknown class {}", key, o->typeName)};
  }
  // Key names the cloud entry, so it must not end up empty because the record lacks it. A missing
  // or null Key takes the dictionary key: an entry under "tutorialCompleted" without one gets the
  // Key "tutorialCompleted". A Key of another kind is refused.
  if (k && k->isString())
    prop->Key = k->text();
  else if (k && !k->isNull())
    return Error{0, fmt::format("property \"{}\": Key is not a string", key)};
  else
    prop->Key = key;
  return prop;
}

}  // namespace

// The order of the add calls is the order of the members in the record, and the names must match
// those FromDocument looks up. A renamed member would be taken as missing on loading and silently
// keep its default.
Document ProfileDataSerializer::ToDocument(const PlayerProfileData& p) {
  const std::string lib(kGameLibrary);
  Document doc;
  ClassObject c(std::string(kClassName), lib);
  c.add("SoundMute", Value::boolean(p.SoundMute));
  c.add("ShopTabHasAlreadyPressed", Value::boolean(p.ShopTabHasAlreadyPressed));
  c.add("CharacterTabHasAlreadyPressed", Value::boolean(p.CharacterTabHasAlreadyPressed));
  c.add("_highScore", Value::int64(p._highScore));
  c.add("_currentLevel", Value::int64(p._currentLevel));
  // The string type is given separately because a null value cannot tell what the member was
  // declared as.
  c.add("_currentSkin", MemberType::string(), optionalString(p._currentSkin));
  c.add("_currentRandomSkin", MemberType::string(), optionalString(p._currentRandomSkin));
  c.add("_currentCharacter", MemberType::string(), optionalString(p._currentCharacter));
  c.add("_hardCurrency", Value::int64(p._hardCurrency));
  c.add("_softCurrency", Value::int64(p._softCurrency));
  c.add("_launchCount", Value::int64(p._launchCount));
  c.add("UnlockedSkins", stringListType(), makeStringList(doc, p.UnlockedSkins));
  // A dictionary that was never made is written as null, while one that was made but holds nothing
  // is written as an empty collection.
  c.add("_upgradeLookup", stringIntDictionaryType(),
        p._upgradeLookup ? makeStringIntDictionary(doc, *p._upgradeLookup) : Value::null());
  c.add("_idBuffer", stringHashSetType(), p._idBuffer ? makeStringHashSet(doc, *p._idBuffer) : Value::null());
  const TypeRef propertyType{std::string(kPropertyBaseClass), lib};
  Value props;
  if (p._syncProps) {
    // Each property becomes an object of its own in the document, and the dictionary holds
    // references to those objects.
    auto objects = p._syncProps->mapValues([&](const std::string&, const std::shared_ptr<SyncronizedProperty>& prop) {
      if (!prop) return Value::null();
      // A derived class lists its own fields first, then the inherited public Key.
      if (auto* l = dynamic_cast<const LongSyncronizedProperty*>(prop.get())) {
        ClassObject o(std::string(kLongPropertyClass), lib);
        o.add("Value", Value::int64(l->Value));
        o.add("Key", MemberType::string(), Value::string(l->Key));
        return Value::object(doc.add(std::move(o)));
      }
      // The cast is unchecked: whatever is not a long property is taken to be a bool one. A
      // further property class needs its own branch above this line and another in readProperty.
      const auto* b = static_cast<const BoolSyncronizedProperty*>(prop.get());
      ClassObject o(std::string(kBoolPropertyClass), lib);
      o.add("Value", Value::boolean(b->Value));
      o.add("Key", MemberType::string(), Value::string(b->Key));
      return Value::object(doc.add(std::move(o)));
    });
    props = makeStringObjectDictionary(doc, objects, propertyType);
  }
  c.add("_syncProps", stringObjectDictionaryType(propertyType), props);
  doc.root = Value::object(doc.add(std::move(c)));
  return doc;
}

Result<std::vector<std::uint8_t>> ProfileDataSerializer::Serialize(const PlayerProfileData& data) {
  return write(ToDocument(data));
}

Result<std::unique_ptr<PlayerProfileData>> ProfileDataSerializer::FromDocument(const Document& doc) {
  if (doc.root.isNull()) return std::unique_ptr<PlayerProfileData>();
  const ClassObject* root = doc.rootClass();
  if (!root) return Error{0, "the root is not an object"};
  if (root->typeName != kClassName)
    return Error{0, fmt::format("the root is a {}, not a {}", root->typeName, kClassName)};

  auto p = std::make_unique<PlayerProfileData>();
  // The braced list runs all the readers, left to right, before the loop looks at the first
  // result; the loop then returns the earliest error and the partly filled profile is dropped.
  // Members missing from the record keep the class defaults, so a record without _currentLevel
  // loads as level 1.
  for (auto r :
       {readBool(*root, "SoundMute", p->SoundMute),
        readBool(*root, "ShopTabHasAlreadyPressed", p->ShopTabHasAlreadyPressed),
        readBool(*root, "CharacterTabHasAlreadyPressed", p->CharacterTabHasAlreadyPressed),
        readInt64(*root, "_highScore", p->_highScore), readInt64(*root, "_currentLevel", p->_currentLevel),
        readString(*root, "_currentSkin", p->_currentSkin),
        readString(*root, "_currentRandomSkin", p->_currentRandomSkin),
        readString(*root, "_currentCharacter", p->_currentCharacter),
        readInt64(*root, "_hardCurrency", p->_hardCurrency), readInt64(*root, "_softCurrency", p->_softCurrency),
        readInt64(*root, "_launchCount", p->_launchCount)}) {
    if (!r) return r.error();
  }

  // A missing or null list leaves the new profile's empty one in place. An error from the
  // collection reader is wrapped again to carry the member's name.
  if (const Value* v = root->get("UnlockedSkins"); v && !v->isNull()) {
    auto list = readStringList(doc, *v);
    if (!list) return memberError("UnlockedSkins", list.error().message);
    p->UnlockedSkins = std::move(*list);
  }
  // A null leaves the optional unset, so an unused collection is saved as null again.
  if (const Value* v = root->get("_upgradeLookup"); v && !v->isNull()) {
    auto dict = readStringIntDictionary(doc, *v);
    if (!dict) return memberError("_upgradeLookup", dict.error().message);
    p->_upgradeLookup = std::move(*dict);
  }
  if (const Value* v = root->get("_idBuffer"); v && !v->isNull()) {
    auto set = readStringHashSet(doc, *v);
    if (!set) return memberError("_idBuffer", set.error().message);
    p->_idBuffer = std::move(*set);
  }
  if (const Value* v = root->get("_syncProps"); v && !v->isNull()) {
    auto dict = readStringObjectDictionary(doc, *v);
    if (!dict) return memberError("_syncProps", dict.error().message);
    // The callback can only return a property, so the first error is carried out through this
    // variable. Failed entries become null pointers for the moment, but the check after the
    // mapping returns before that map can reach the profile.
    std::optional<Error> failure;
    auto props = dict->mapValues([&](const std::string& key, const Value& value) {
      auto prop = readProperty(doc, key, value);
      if (!prop) {
        if (!failure) failure = prop.error();
        return std::shared_ptr<SyncronizedProperty>();
      }
      return std::move(*prop);
    });
    if (failure) return memberError("_syncProps", failure->message);
    p->_syncProps = std::move(props);
  }
  return p;
}

// Fails either when the bytes do not parse or when the graph is not a profile. Success can still
// hold a null pointer, for a null root, so callers need to check both.
Result<std::unique_ptr<PlayerProfileData>> ProfileDataSerializer::Deserialize(std::span<const std::uint8_t> bytes) {
  auto doc = read(bytes);
  if (!doc) return doc.error();
  return FromDocument(*doc);
}

}  // namespace PlayerControl
