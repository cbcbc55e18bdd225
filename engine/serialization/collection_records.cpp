/*
 * Converts between the collection trackers and the records that describe them in a document. The
 * make functions add inner nodes first, since an outer record refers to them by id, and return a
 * value pointing at the outermost node. Reading has two layers: readList, readDictionary and
 * readHashSet check members and pull out untyped values, then the string-keyed readers check each
 * element and restore a tracker. Capacity, bucket count and version travel along with the elements
 * in both directions. The first problem found ends a read with an error.
 */
#include "engine/serialization/collection_records.h"

#include <fmt/format.h>

namespace zk::nrbf {
namespace {

constexpr std::string_view kList = "System.Collections.Generic.List`1";
constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view kKeyValuePair = "System.Collections.Generic.KeyValuePair`2";
constexpr std::string_view kHashSet = "System.Collections.Generic.HashSet`1";
constexpr std::string_view kComparer = "System.Collections.Generic.GenericEqualityComparer`1";

MemberType int32Type() { return MemberType::ofPrimitive(PrimitiveType::Int32); }

MemberType comparerType() { return MemberType::systemClass(equalityComparerTypeName(stringTypeRef())); }

// The pairs array and the dictionary record around it; `pairValueType` declares each pair's "value".
Value makeDictionary(Document& doc, const TypeRef& valueRef, const MemberType& pairValueType,
                     std::vector<std::pair<std::string, Value>> pairs, std::int32_t hashSize, std::int32_t version) {
  // Nodes are added in the order comparer, pairs, array, dictionary. In an empty document, two
  // pairs give ids 0 for the comparer, 1 and 2 for the pairs, 3 for the array and 4 for the
  // dictionary.
  const auto kvpName = keyValuePairTypeName(stringTypeRef(), valueRef);
  ClassObject dict(dictionaryTypeName(stringTypeRef(), valueRef), "");
  dict.add("Version", Value::int32(version));
  dict.add("Comparer", comparerType(), Value::object(stringComparer(doc)));
  dict.add("HashSize", Value::int32(hashSize));
  // The bucket count decides, not the number of pairs: without buckets the member is left out
  // altogether, while a dictionary that has buckets but no pairs still gets an empty array.
  if (hashSize > 0) {
    std::vector<Value> elements;
    elements.reserve(pairs.size());
    for (auto& [key, value] : pairs) {
      ClassObject pair(kvpName, "");
      // KeyValuePair is a struct in .NET, so its record is marked as a value type although it is
      // stored as a node like any class.
      pair.valueType = true;
      pair.add("key", MemberType::string(), Value::string(std::move(key)));
      pair.add("value", pairValueType, std::move(value));
      elements.push_back(Value::object(doc.add(std::move(pair))));
    }
    NodeId array = doc.add(ArrayObject::single(MemberType::systemClass(kvpName), std::move(elements)));
    dict.add("KeyValuePairs", MemberType::systemClass(kvpName + "[]"), Value::object(array));
  }
  return Value::object(doc.add(std::move(dict)));
}

// A missing member and one of another primitive type give the same error; nothing is converted.
Result<std::int32_t> int32Member(const ClassObject& c, std::string_view name) {
  const Value* v = c.get(name);
  if (!v || !v->is(PrimitiveType::Int32)) return Error{0, fmt::format("{} has no Int32 member {}", c.typeName, name)};
  return v->asInt32();
}

Result<const ClassObject*> classValue(const Document& doc, const Value& value, std::string_view what) {
  const ClassObject* c = doc.classOf(value);
  if (!c) return Error{0, fmt::format("{} is not a class instance", what)};
  return c;
}

// Fails alike for a missing member, a value that refers to no array, and an array whose rank is
// not 1, so callers may index the elements as a flat list.
Result<const ArrayObject*> arrayMember(const Document& doc, const ClassObject& c, std::string_view name) {
  const Value* v = c.get(name);
  const ArrayObject* a = v ? doc.arrayOf(*v) : nullptr;
  if (!a || a->rank() != 1) return Error{0, fmt::format("{} has no array member {}", c.typeName, name)};
  return a;
}

Result<std::string> stringOf(const Value& v, std::string_view what) {
  if (!v.isString()) return Error{0, fmt::format("{} is not a string", what)};
  return v.text();
}

}  // namespace

std::string listTypeName(const TypeRef& element) { return genericTypeName(kList, {element}); }
std::string dictionaryTypeName(const TypeRef& key, const TypeRef& value) {
  return genericTypeName(kDictionary, {key, value});
}
std::string keyValuePairTypeName(const TypeRef& key, const TypeRef& value) {
  return genericTypeName(kKeyValuePair, {key, value});
}
std::string hashSetTypeName(const TypeRef& element) { return genericTypeName(kHashSet, {element}); }
std::string equalityComparerTypeName(const TypeRef& element) { return genericTypeName(kComparer, {element}); }

MemberType stringListType() { return MemberType::systemClass(listTypeName(stringTypeRef())); }
MemberType stringIntDictionaryType() {
  return MemberType::systemClass(dictionaryTypeName(stringTypeRef(), int32TypeRef()));
}
MemberType stringObjectDictionaryType(const TypeRef& valueType) {
  return MemberType::systemClass(dictionaryTypeName(stringTypeRef(), valueType));
}
MemberType stringHashSetType() {
  // HashSet lives in System.Core rather than the core library, so its type has to name that
  // library; the list and dictionary types above do not.
  return MemberType::userClass(hashSetTypeName(stringTypeRef()), std::string(kSystemCoreLibrary));
}

// The first call for a document adds the comparer node; later calls return the same id, which is
// how the collections come to share it.
NodeId stringComparer(Document& doc) { return doc.shared(equalityComparerTypeName(stringTypeRef())); }

Value makeStringList(Document& doc, const NetList<std::string>& list) {
  std::vector<Value> items;
  items.reserve(static_cast<std::size_t>(list.capacity()));
  for (const auto& s : list.items()) items.push_back(Value::string(s));
  // Pads with null values up to the capacity: 3 strings with capacity 4 give 4 items and "_size"
  // 3. The capacity must not be below the item count, or this would cut strings off.
  items.resize(static_cast<std::size_t>(list.capacity()));
  NodeId array = doc.add(ArrayObject::ofStrings(std::move(items)));
  ClassObject c(listTypeName(stringTypeRef()), "");
  c.add("_items", MemberType::stringArray(), Value::object(array));
  c.add("_size", Value::int32(list.size()));
  c.add("_version", Value::int32(list.version()));
  return Value::object(doc.add(std::move(c)));
}

Value makeStringIntDictionary(Document& doc, const NetDictionary<std::int32_t>& dict) {
  std::vector<std::pair<std::string, Value>> pairs;
  for (auto& [k, v] : dict.pairs()) pairs.emplace_back(k, Value::int32(v));
  // The bucket count is written as "HashSize", and readStringIntDictionary hands it back to the
  // tracker unchanged.
  return makeDictionary(doc, int32TypeRef(), int32Type(), std::move(pairs), dict.bucketCount(), dict.version());
}

Value makeStringObjectDictionary(Document& doc, const NetDictionary<Value>& dict, const TypeRef& valueType) {
  auto pairs = dict.pairs();
  // An empty library name marks a system class. This declaration stands when there are no pairs or
  // the first value is not a class instance, for example null.
  MemberType declared = valueType.library.empty() ? MemberType::systemClass(valueType.name)
                                                  : MemberType::userClass(valueType.name, valueType.library);
  if (!pairs.empty()) {
    // Only the first pair is looked at. If V is a base class and the first value is a derived one,
    // the pairs' "value" member is declared as the derived class, while the type names of the
    // dictionary and its pairs still use V.
    if (const ClassObject* first = doc.classOf(pairs.front().second)) {
      declared = first->library.empty() ? MemberType::systemClass(first->typeName)
                                        : MemberType::userClass(first->typeName, first->library);
    }
  }
  return makeDictionary(doc, valueType, declared, std::move(pairs), dict.bucketCount(), dict.version());
}

Value makeStringHashSet(Document& doc, const NetHashSet& set) {
  // Unlike the list and dictionary records, this one carries a library name, matching
  // stringHashSetType.
  ClassObject c(hashSetTypeName(stringTypeRef()), std::string(kSystemCoreLibrary));
  c.add("Version", Value::int32(set.version()));
  c.add("Comparer", comparerType(), Value::object(stringComparer(doc)));
  c.add("Capacity", Value::int32(set.bucketCount()));
  // As with dictionaries, the bucket count decides: a set with buckets but no elements still
  // writes an empty array.
  if (set.bucketCount() > 0) c.add("Elements", MemberType::stringArray(), makeStringArray(doc, set.elements()));
  return Value::object(doc.add(std::move(c)));
}

// The array is exactly as long as the input, without the spare slots that makeStringList adds.
Value makeStringArray(Document& doc, const std::vector<std::string>& items) {
  std::vector<Value> values;
  values.reserve(items.size());
  for (const auto& s : items) values.push_back(Value::string(s));
  return Value::object(doc.add(ArrayObject::ofStrings(std::move(values))));
}

Value makeInt32Array(Document& doc, const std::vector<std::int32_t>& items) {
  std::vector<Value> values;
  values.reserve(items.size());
  for (auto i : items) values.push_back(Value::int32(i));
  return Value::object(doc.add(ArrayObject::ofPrimitives(PrimitiveType::Int32, std::move(values))));
}

Result<ListContents> readList(const Document& doc, const Value& list) {
  auto c = classValue(doc, list, "the list");
  if (!c) return c.error();
  // All three members are looked up before any is checked, so with several faults the error for
  // "_items" comes first, then "_size", then "_version".
  auto items = arrayMember(doc, **c, "_items");
  auto size = int32Member(**c, "_size");
  auto version = int32Member(**c, "_version");
  if (!items) return items.error();
  if (!size) return size.error();
  if (!version) return version.error();
  const auto& elements = (*items)->elements;
  // The size becomes an iterator offset below, so it has to lie within the array: with 4 items, 0
  // to 4 pass, while -1 and 5 are refused.
  if (*size < 0 || static_cast<std::size_t>(*size) > elements.size()) {
    return Error{0, fmt::format("list size {} outside its {} items", *size, elements.size())};
  }
  ListContents out;
  // The capacity has no member of its own; it is the length of "_items". An array of 4 with
  // "_size" 3 gives capacity 4 and the first 3 values.
  out.capacity = static_cast<std::int32_t>(elements.size());
  out.version = *version;
  out.items.assign(elements.begin(), elements.begin() + *size);
  return out;
}

Result<DictionaryContents> readDictionary(const Document& doc, const Value& dict) {
  auto c = classValue(doc, dict, "the dictionary");
  if (!c) return c.error();
  auto version = int32Member(**c, "Version");
  auto hashSize = int32Member(**c, "HashSize");
  if (!version) return version.error();
  if (!hashSize) return hashSize.error();
  DictionaryContents out;
  out.version = *version;
  out.hashSize = *hashSize;
  // An absent or null member means no pairs, matching what makeDictionary leaves out for zero
  // buckets. A member that is present but not a one-dimensional array is an error.
  if (const Value* pairs = (*c)->get("KeyValuePairs"); pairs && !pairs->isNull()) {
    auto array = arrayMember(doc, **c, "KeyValuePairs");
    if (!array) return array.error();
    for (const auto& element : (*array)->elements) {
      const ClassObject* pair = doc.classOf(element);
      const Value* key = pair ? pair->get("key") : nullptr;
      const Value* value = pair ? pair->get("value") : nullptr;
      // An element that is no class instance, such as a null slot, fails here too, because both
      // pointers are then null.
      if (!key || !value) return Error{0, "a dictionary pair without key and value"};
      out.pairs.emplace_back(*key, *value);
    }
  }
  return out;
}

Result<HashSetContents> readHashSet(const Document& doc, const Value& set) {
  auto c = classValue(doc, set, "the set");
  if (!c) return c.error();
  auto version = int32Member(**c, "Version");
  auto capacity = int32Member(**c, "Capacity");
  if (!version) return version.error();
  if (!capacity) return capacity.error();
  HashSetContents out;
  out.version = *version;
  out.capacity = *capacity;
  // Follows the same rule as the pairs of a dictionary: absent or null gives an empty set, any
  // other value must be an array.
  if (const Value* elements = (*c)->get("Elements"); elements && !elements->isNull()) {
    auto array = arrayMember(doc, **c, "Elements");
    if (!array) return array.error();
    // Takes the whole array, since a set's record has no separate element count as a list's does.
    out.elements = (*array)->elements;
  }
  return out;
}

Result<NetList<std::string>> readStringList(const Document& doc, const Value& list) {
  auto contents = readList(doc, list);
  if (!contents) return contents.error();
  std::vector<std::string> items;
  for (const auto& v : contents->items) {
    auto s = stringOf(v, "a list item");
    if (!s) return s.error();
    items.push_back(std::move(*s));
  }
  // The stored capacity and version go back in too, so that writing the list again can reproduce
  // them.
  return NetList<std::string>::restored(std::move(items), contents->capacity, contents->version);
}

Result<NetDictionary<std::int32_t>> readStringIntDictionary(const Document& doc, const Value& dict) {
  auto contents = readDictionary(doc, dict);
  if (!contents) return contents.error();
  std::vector<std::pair<std::string, std::int32_t>> pairs;
  for (const auto& [k, v] : contents->pairs) {
    auto key = stringOf(k, "a dictionary key");
    if (!key) return key.error();
    if (!v.is(PrimitiveType::Int32)) return Error{0, fmt::format("the value of {} is not an Int32", *key)};
    // The key is moved only now because the error message above still needs it.
    pairs.emplace_back(std::move(*key), v.asInt32());
  }
  return NetDictionary<std::int32_t>::restored(contents->hashSize, contents->version, std::move(pairs));
}

Result<NetDictionary<Value>> readStringObjectDictionary(const Document& doc, const Value& dict) {
  auto contents = readDictionary(doc, dict);
  if (!contents) return contents.error();
  std::vector<std::pair<std::string, Value>> pairs;
  for (const auto& [k, v] : contents->pairs) {
    auto key = stringOf(k, "a dictionary key");
    if (!key) return key.error();
    // Values are passed on unchecked, so an object value still refers to a node of `doc` and can
    // be resolved only through that document.
    pairs.emplace_back(std::move(*key), v);
  }
  return NetDictionary<Value>::restored(contents->hashSize, contents->version, std::move(pairs));
}

Result<NetHashSet> readStringHashSet(const Document& doc, const Value& set) {
  auto contents = readHashSet(doc, set);
  if (!contents) return contents.error();
  std::vector<std::string> elements;
  for (const auto& v : contents->elements) {
    auto s = stringOf(v, "a set element");
    if (!s) return s.error();
    elements.push_back(std::move(*s));
  }
  // Elements go in stored order, together with the capacity that makeStringHashSet took from the
  // bucket count.
  return NetHashSet::restored(contents->capacity, contents->version, elements);
}

}  // namespace zk::nrbf
