#pragma once
// JSON in and out of the SDK bridge. The general writer boxes every value it knows; the event writer
// (DictToJSONObject) accepts only the types the analytics wire form allows and drops the rest with an error.
// Floats are written with their shortest decimal text (0.1f as 0.1, not 0.100000001).
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json_reader.h"
#include "game/publisher_sdk/boxed_value.h"

namespace KovixSDK {

class JsonHelper {
 public:
  static std::string getJSONFromObject(const BoxedValue& value);
  static std::string getJSONFromObject(const BoxedMap& map);
  static nlohmann::ordered_json ToJsonTree(const BoxedValue& value);
  // The analytics form of a parameter map (see the wire form of KovixTracking).
  static nlohmann::ordered_json DictToJSONObject(const BoxedMap& map);
  static double FloatToJsonNumber(float value);

  // Parses text into a record with a from_json overload. A failure is logged with its message and
  // answers nullopt.
  template <class T>
  static std::optional<T> getObjectFromJson(std::string_view text) {
    auto doc = zk::json::tryParse(text, "SDK JSON");
    if (!doc) {
      logFailure(doc.error.describe().c_str());
      return std::nullopt;
    }
    try {
      return doc.value->get<T>();
    } catch (const nlohmann::json::exception& e) {
      logFailure(e.what());
      return std::nullopt;
    }
  }

 private:
  static void logFailure(const char* what);
};

}  // namespace KovixSDK
