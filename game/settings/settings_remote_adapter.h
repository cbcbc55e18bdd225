#pragma once
// The base of every settings asset: designer values by key, each optionally overridden by the remote
// configuration. A read of a remote-marked key asks the SDK facade every time (nothing is cached) and
// falls back to the local value when the remote text does not convert to the requested type - silently,
// because reads happen every frame. A remote number that converts but lies outside the key's authored bounds
// falls back too, and is logged once per key and fetched configuration.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/number_culture.h"
#include "game/publisher_sdk/boxed_value.h"
#include "game/settings/local_settings_data.h"

namespace RuntimeSettings {

class SettingsRemoteAdapter {
 public:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Lookup = std::unordered_map<std::string, LocalSettingsData, KeyHash, std::equal_to<>>;

  // typeName and name make the prefix of every message: "GameSettings:: (Game) ".
  SettingsRemoteAdapter(std::string typeName, std::string name);
  virtual ~SettingsRemoteAdapter();

  const std::string& typeName() const { return typeName_; }
  const std::string& name() const { return name_; }

  float GetFloat(std::string_view parameterName);
  int32_t GetInt(std::string_view parameterName);
  int64_t GetLong(std::string_view parameterName);
  bool GetBool(std::string_view parameterName);
  // A missing remote service reads as empty text (the null text of the facade).
  std::string GetString(std::string_view parameterName);

  // The entry of LocalLookup, or null with the "not defined" error.
  const LocalSettingsData* FetchLocalData(std::string_view paramName) const;
  static KovixSDK::BoxedValue GetValueOf(const LocalSettingsData& data);

  virtual void PushLocalDefaults();
  virtual void PushRemoteDefaults(KovixSDK::BoxedMap& lookup);

  // A new remote configuration was activated: out-of-bounds values are reported again.
  static void RemoteConfigFetched() { ++fetchGeneration_; }

  std::vector<LocalSettingsData> _localProperties;  // authored, in authored order
  Lookup LocalLookup;

 protected:
  std::string prefix() const;
  // The remote text of a remote-marked entry; nullopt when the service cannot be reached.
  std::optional<std::string> remoteText(const LocalSettingsData& data);

 private:
  template <class T>
  T withinBounds(const LocalSettingsData& data, T remote, T local);

  std::string typeName_;
  std::string name_;
  std::optional<zk::text::NumberCulture> _floatFormat;
  // Per key, the fetch generation whose out-of-bounds value was last reported.
  std::unordered_map<std::string, uint64_t, KeyHash, std::equal_to<>> boundReported_;
  static inline uint64_t fetchGeneration_ = 0;
};

}  // namespace RuntimeSettings
