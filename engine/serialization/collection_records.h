#pragma once
// The records of the system collections as the .NET Framework 4.x runtime serialises them, built from the
// trackers (NetList, NetDictionary, NetHashSet) and read back into them. Every string-keyed collection of a
// document shares one default equality comparer object, as a real stream does.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/serialization/document.h"
#include "engine/serialization/net_dictionary.h"
#include "engine/serialization/net_hash_set.h"
#include "engine/serialization/net_list.h"
#include "engine/serialization/result.h"
#include "engine/serialization/type_names.h"

namespace zk::nrbf {

std::string listTypeName(const TypeRef& element);
std::string dictionaryTypeName(const TypeRef& key, const TypeRef& value);
std::string keyValuePairTypeName(const TypeRef& key, const TypeRef& value);
std::string hashSetTypeName(const TypeRef& element);
std::string equalityComparerTypeName(const TypeRef& element);

// Declared types of members holding these collections (needed for null members too).
MemberType stringListType();
MemberType stringIntDictionaryType();
MemberType stringObjectDictionaryType(const TypeRef& valueType);
MemberType stringHashSetType();

// The document's shared EqualityComparer<string>.Default.
NodeId stringComparer(Document& doc);

// List<string>: "_items" (a string array as long as the capacity, padded with nulls), "_size", "_version".
Value makeStringList(Document& doc, const NetList<std::string>& list);
// Dictionary<string, int>: "Version", "Comparer", "HashSize" and, once it has buckets, "KeyValuePairs".
Value makeStringIntDictionary(Document& doc, const NetDictionary<std::int32_t>& dict);
// Dictionary<string, V> for a class V: values are objects of the document (or null). The pairs' "value" member
// is declared with the class of the first value, as the runtime writes it; `valueType` names V itself.
Value makeStringObjectDictionary(Document& doc, const NetDictionary<Value>& dict, const TypeRef& valueType);
// HashSet<string> (System.Core): "Version", "Comparer", "Capacity" and, once it has buckets, "Elements".
Value makeStringHashSet(Document& doc, const NetHashSet& set);
// string[] and int[] members.
Value makeStringArray(Document& doc, const std::vector<std::string>& items);
Value makeInt32Array(Document& doc, const std::vector<std::int32_t>& items);

// What a serialised collection holds, whatever its element types.
struct ListContents {
  std::int32_t capacity = 0;
  std::int32_t version = 0;
  std::vector<Value> items;  // the first "_size" entries of "_items"
};
struct DictionaryContents {
  std::int32_t hashSize = 0;
  std::int32_t version = 0;
  std::vector<std::pair<Value, Value>> pairs;
};
struct HashSetContents {
  std::int32_t capacity = 0;
  std::int32_t version = 0;
  std::vector<Value> elements;
};

// These check the members' shapes, not the class names, so any element type and library naming reads.
Result<ListContents> readList(const Document& doc, const Value& list);
Result<DictionaryContents> readDictionary(const Document& doc, const Value& dict);
Result<HashSetContents> readHashSet(const Document& doc, const Value& set);

Result<NetList<std::string>> readStringList(const Document& doc, const Value& list);
Result<NetDictionary<std::int32_t>> readStringIntDictionary(const Document& doc, const Value& dict);
Result<NetDictionary<Value>> readStringObjectDictionary(const Document& doc, const Value& dict);
Result<NetHashSet> readStringHashSet(const Document& doc, const Value& set);

}  // namespace zk::nrbf
