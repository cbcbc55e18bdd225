#pragma once
// A stateless view of the remote-configuration part of the SDK facade (a new one per call of
// GetFirebaseRemoteConfig()).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/publisher_sdk/boxed_value.h"
#include "game/publisher_sdk/kovix_implementation_base.h"

namespace KovixSDK {

class FirebaseRemoteConfigHelper {
 public:
  explicit FirebaseRemoteConfigHelper(KovixImplementationBase& kovix) : kovix_(&kovix) {}

  void RequestRemoteConfig(int64_t cacheExpirationTime) { kovix_->RequestFirebaseRemoteConfig(cacheExpirationTime); }
  // The map becomes the service's defaults, sent as JSON text.
  void SetDefaults(const BoxedMap& defaults);
  bool GetBoolean(std::string_view key, NullableString ns = std::nullopt) {
    return kovix_->GetBooleanFirebaseRemoteConfig(key, ns);
  }
  double GetDouble(std::string_view key, NullableString ns = std::nullopt) {
    return kovix_->GetDoubleFirebaseRemoteConfig(key, ns);
  }
  int64_t GetLong(std::string_view key, NullableString ns = std::nullopt) {
    return kovix_->GetLongFirebaseRemoteConfig(key, ns);
  }
  std::optional<std::string> GetString(std::string_view key, NullableString ns = std::nullopt) {
    return kovix_->GetStringFirebaseRemoteConfig(key, ns);
  }
  // The text value parsed as a JSON object; empty (and logged) when it is not one.
  BoxedMap GetDictionary(std::string_view key, NullableString ns = std::nullopt);

 private:
  KovixImplementationBase* kovix_;
};

}  // namespace KovixSDK
