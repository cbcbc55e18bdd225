/*
 * Builds JSON from boxed values in two ways. ToJsonTree() converts every alternative and feeds
 * getJSONFromObject(), while DictToJSONObject() lets through only a restricted set of types. Both
 * recurse into nested maps, keep insertion order and send floats through FloatToJsonNumber().
 */
#include "game/publisher_sdk/json_helper.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/text/number_format.h"

namespace KovixSDK {
namespace {

using ojson = nlohmann::ordered_json;

template <class Vec>
ojson arrayOf(const Vec& v) {
  ojson a = ojson::array();
  // Elements are taken by value because vector<bool> yields temporary proxy objects, which a
  // non-const reference could not bind to.
  for (auto x : v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(x)>, float>)
      a.push_back(JsonHelper::FloatToJsonNumber(x));
    else
      a.push_back(x);
  }
  return a;
}

}  // namespace

double JsonHelper::FloatToJsonNumber(float value) {
  if (!std::isfinite(value)) return double(value);  // written as null by the JSON writer
  // "R"-style text round-trips the float; reading it as a double keeps the short decimal.
  auto text = zk::text::toString(value, "R");
  // Widening 0.1f directly would give 0.10000000149011612; going through the text "0.1" gives the
  // double that prints as 0.1. If formatting fails, the plain widening is used.
  return text ? std::strtod(text->c_str(), nullptr) : double(value);
}

ojson JsonHelper::ToJsonTree(const BoxedValue& value) {
  return std::visit(
      [](const auto& v) -> ojson {
        using T = std::decay_t<decltype(v)>;
        // The branches are chosen at compile time for each alternative. Float needs its own, since
        // the general one at the end would store the widened value with its extra digits.
        if constexpr (std::is_same_v<T, std::monostate>)
          return nullptr;
        else if constexpr (std::is_same_v<T, float>)
          return FloatToJsonNumber(v);
        else if constexpr (std::is_same_v<T, std::shared_ptr<const BoxedMap>>) {
          // A null map pointer becomes an empty object, not a JSON null.
          ojson o = ojson::object();
          if (v)
            for (const auto& [key, inner] : *v) o[key] = ToJsonTree(inner);
          return o;
        } else if constexpr (std::is_same_v<T, std::vector<std::string>> || std::is_same_v<T, std::vector<bool>> ||
                             std::is_same_v<T, std::vector<float>> || std::is_same_v<T, std::vector<int32_t>>)
          return arrayOf(v);
        else
          return ojson(v);
      },
      value.value);
}

std::string JsonHelper::getJSONFromObject(const BoxedValue& value) { return zk::json::dump(ToJsonTree(value)); }

// Walks the map directly, which spares the caller copying it into a BoxedValue first.
std::string JsonHelper::getJSONFromObject(const BoxedMap& map) {
  ojson o = ojson::object();
  for (const auto& [key, v] : map) o[key] = ToJsonTree(v);
  return zk::json::dump(o);
}

// int64_t and double values reach the final branch: they are logged and their key is left out,
// while the other entries are still written. Nested maps follow the same rule. A value that is
// already a JSON tree is copied whole without looking inside, so 64-bit numbers within a tree,
// such as one from BaseTracking::RecordList(), do get through.
ojson JsonHelper::DictToJSONObject(const BoxedMap& map) {
  ojson o = ojson::object();
  for (const auto& [key, v] : map) {
    const auto& s = v.value;
    if (v.isNull())
      o[key] = nullptr;
    else if (const BoxedMap* inner = v.map())
      o[key] = DictToJSONObject(*inner);
    else if (auto* tree = std::get_if<ojson>(&s))
      o[key] = *tree;
    else if (auto* texts = std::get_if<std::vector<std::string>>(&s))
      o[key] = arrayOf(*texts);
    else if (auto* flags = std::get_if<std::vector<bool>>(&s))
      o[key] = arrayOf(*flags);
    else if (auto* floats = std::get_if<std::vector<float>>(&s))
      o[key] = arrayOf(*floats);
    else if (auto* ints = std::get_if<std::vector<int32_t>>(&s))
      o[key] = arrayOf(*ints);
    else if (auto* t = std::get_if<std::string>(&s))
      o[key] = *t;
    else if (auto* b = std::get_if<bool>(&s))
      o[key] = *b;
    else if (auto* f = std::get_if<float>(&s))
      o[key] = FloatToJsonNumber(*f);
    else if (auto* i = std::get_if<int32_t>(&s))
      o[key] = *i;
    else
      zk::log::get("publisher_sdk")
          ->error(
              "Tried to add a value with an illegal type to a JSONObject: Key \"{}\" with value type {}. Only "
              "values of type string, bool, float, int, JSONOBject or DIctionary<string, object> are allowed.",
              key, v.typeName());
  }
  return o;
}

// Kept out of line so the header's template can report failures without using the log itself.
void JsonHelper::logFailure(const char* what) { zk::log::get("publisher_sdk")->error("JSON failure: {}", what); }

}  // namespace KovixSDK
