/*
 * Carries maps to and from remote configuration as JSON text: defaults are serialised on the way
 * out, and a string value is parsed and boxed on the way in.
 */
#include "game/publisher_sdk/firebase_remote_config_helper.h"

#include <limits>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "game/publisher_sdk/json_helper.h"

namespace KovixSDK {
namespace {

// Declared ahead because mapOf() and boxJson() call each other for nested objects.
BoxedValue boxJson(const nlohmann::ordered_json& v);

BoxedMap mapOf(const nlohmann::ordered_json& o) {
  BoxedMap m;
  for (auto& [key, v] : o.items()) m.Set(key, boxJson(v));
  return m;
}

BoxedValue boxJson(const nlohmann::ordered_json& v) {
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    // The smallest fitting type is chosen: 5 becomes an int32_t, 3000000000 stays an int64_t. It
    // matters later, as JsonHelper::DictToJSONObject() accepts int32_t and drops int64_t.
    if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) return int32_t(i);
    return i;
  }
  if (v.is_number()) return v.get<double>();
  if (v.is_object()) return mapOf(v);
  return v;  // arrays stay JSON trees
}

}  // namespace

void FirebaseRemoteConfigHelper::SetDefaults(const BoxedMap& defaults) {
  kovix_->SetFirebaseRemoteConfigDefaults(JsonHelper::getJSONFromObject(defaults));
}

BoxedMap FirebaseRemoteConfigHelper::GetDictionary(std::string_view key, NullableString ns) {
  auto text = GetString(key, ns);
  // An absent value gives an empty map without a log entry, unlike text that is present but is not
  // an object.
  if (!text) return {};
  // JSON carried inside a remote string value is outside input like any file.
  auto doc = zk::json::tryParseOrdered(*text, "remote value '" + std::string(key) + "'");
  if (!doc || !doc.value->is_object()) {
    zk::log::get("publisher_sdk")
        ->error("remote value '{}' is not a JSON object{}", key, doc ? "" : " (" + doc.error.describe() + ")");
    return {};
  }
  return mapOf(*doc.value);
}

}  // namespace KovixSDK
