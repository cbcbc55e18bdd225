#include "game/publisher_sdk/firebase_remote_config_helper.h"

#include <limits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/publisher_sdk/json_helper.h"

namespace KovixSDK {
namespace {

// As deep as any outside JSON may nest. Boxing and copying a tree recurse once per level, so a remote value
// nested thousands deep would overflow the stack; the check walks the tree without recursing.
constexpr int kMaxDepth = 64;

bool nestsDeeperThan(const nlohmann::ordered_json& root, int limit) {
  std::vector<std::pair<const nlohmann::ordered_json*, int>> todo{{&root, 1}};
  while (!todo.empty()) {
    auto [v, depth] = todo.back();
    todo.pop_back();
    if (!v->is_structured()) continue;
    if (depth > limit) return true;
    for (const auto& child : *v) todo.emplace_back(&child, depth + 1);
  }
  return false;
}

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
  if (!text) return {};
  auto doc = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    zk::log::get("publisher_sdk")->error("remote value '{}' is not a JSON object", key);
    return {};
  }
  if (nestsDeeperThan(doc, kMaxDepth)) {
    zk::log::get("publisher_sdk")->error("remote value '{}' nests deeper than {} levels; ignored", key, kMaxDepth);
    return {};
  }
  return mapOf(doc);
}

}  // namespace KovixSDK
