/*
 * Implements the boxed value's map access and type names, and the map that keeps its entries in
 * insertion order. The map is a plain vector searched from the front, so each lookup or insertion
 * costs time in proportion to its size.
 */
#include "game/publisher_sdk/boxed_value.h"

namespace KovixSDK {

// Defined here because BoxedMap is still incomplete where the header declares BoxedValue. Copies
// of the value share this one immutable map.
BoxedValue::BoxedValue(BoxedMap map) : value(std::make_shared<const BoxedMap>(std::move(map))) {}

const BoxedMap* BoxedValue::map() const {
  auto* p = std::get_if<std::shared_ptr<const BoxedMap>>(&value);
  return p ? p->get() : nullptr;
}

std::string_view BoxedValue::typeName() const {
  // Indexed by the variant's alternative, so the order must follow Storage: int64_t is alternative
  // 4 and gives "System.Int64". The assertion below checks the count, not the order.
  static constexpr std::string_view kNames[] = {
      "null",
      "System.String",
      "System.Boolean",
      "System.Int32",
      "System.Int64",
      "System.Single",
      "System.Double",
      "System.Collections.Generic.Dictionary`2[System.String,System.Object]",
      "JSONObject",
      "System.Collections.Generic.List`1[System.String]",
      "System.Collections.Generic.List`1[System.Boolean]",
      "System.Collections.Generic.List`1[System.Single]",
      "System.Collections.Generic.List`1[System.Int32]",
  };
  static_assert(std::size(kNames) == std::variant_size_v<Storage>);
  return kNames[value.index()];
}

bool BoxedMap::TryAdd(std::string key, BoxedValue value) {
  if (Find(key)) return false;
  entries_.emplace_back(std::move(key), std::move(value));
  return true;
}

void BoxedMap::Set(std::string key, BoxedValue value) {
  if (BoxedValue* v = Find(key))
    *v = std::move(value);
  else
    entries_.emplace_back(std::move(key), std::move(value));
}

const BoxedValue* BoxedMap::Find(std::string_view key) const {
  for (const Entry& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

BoxedValue* BoxedMap::Find(std::string_view key) {
  for (Entry& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

}  // namespace KovixSDK
