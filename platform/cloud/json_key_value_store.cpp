/*
 * Turns typed reads and writes into lookups and assignments on one JSON object. Reads go through
 * find(), which lets beforeRead() refresh the object first; writes go through put(), which calls
 * afterWrite() once the value is in place. A value of the wrong kind reads as if the key were
 * absent.
 */
#include "platform/cloud/json_key_value_store.h"

#include <limits>

namespace zk::platform {

CloudValue toCloudValue(const nlohmann::ordered_json& v) {
  if (v.is_boolean()) return v.get<bool>();
  // Tested before is_number_integer(), which is also true for unsigned numbers.
  // 9223372036854775807 stays an integer; 9223372036854775808 does not fit and becomes a double,
  // which getLong() reads as 0.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) return std::int64_t(u);
    return double(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_float()) return v.get<double>();
  if (v.is_string()) return v.get<std::string>();
  return std::monostate{};
}

const nlohmann::ordered_json* JsonKeyValueStore::find(std::string_view key) {
  if (!initialized_) return nullptr;
  // This may replace the whole object, so the lookup has to follow it, and the returned pointer
  // must be used before the next read or write.
  beforeRead();
  auto it = data_.find(key);
  return it == data_.end() ? nullptr : &*it;
}

void JsonKeyValueStore::put(std::string_view key, nlohmann::ordered_json value) {
  if (!initialized_) return;
  data_[std::string(key)] = std::move(value);
  afterWrite(key);
}

std::int64_t JsonKeyValueStore::getLong(std::string_view key) {
  const auto* v = find(key);
  if (!v) return 0;
  CloudValue c = toCloudValue(*v);
  // Doubles are not converted: a stored 5.0 reads as 0.
  if (auto* i = std::get_if<std::int64_t>(&c)) return *i;
  return 0;
}

void JsonKeyValueStore::setLong(std::string_view key, std::int64_t value) { put(key, value); }

bool JsonKeyValueStore::getBool(std::string_view key) {
  const auto* v = find(key);
  return v && v->is_boolean() && v->get<bool>();
}

void JsonKeyValueStore::setBool(std::string_view key, bool value) { put(key, value); }

std::optional<CloudList> JsonKeyValueStore::getList(std::string_view key) {
  const auto* v = find(key);
  if (!v || !v->is_array()) return std::nullopt;
  CloudList out;
  out.reserve(v->size());
  for (const auto& e : *v) out.push_back(toCloudValue(e));
  return out;
}

void JsonKeyValueStore::setStringList(std::string_view key, const std::vector<std::string>& values) {
  put(key, nlohmann::ordered_json(values));
}

std::optional<CloudMap> JsonKeyValueStore::getMap(std::string_view key) {
  const auto* v = find(key);
  if (!v || !v->is_object()) return std::nullopt;
  CloudMap out;
  out.reserve(v->size());
  for (const auto& [k, e] : v->items()) out.emplace_back(k, toCloudValue(e));
  return out;
}

void JsonKeyValueStore::setIntMap(std::string_view key,
                                  const std::vector<std::pair<std::string, std::int32_t>>& values) {
  // Starts as an object so that empty input is stored as {} and not as null, which getMap() would
  // report as no map. A repeated key keeps its first place and takes its last value.
  auto obj = nlohmann::ordered_json::object();
  for (const auto& [k, v] : values) obj[k] = v;
  put(key, std::move(obj));
}

}  // namespace zk::platform
