/*
 * Stands in for the publisher facade in settings tests and builds bare settings entries for them;
 * a test installs the stub, then fills it through the returned reference.
 */
#pragma once
// A facade whose remote configuration is a map the test fills; unreachable answers null.
#include <map>
#include <string>

#include "game/publisher_sdk/kovix.h"

namespace RuntimeSettings::testing {

class RemoteStub : public KovixSDK::KovixImplementationBase {
 public:
  std::map<std::string, std::string, std::less<>> values;
  bool reachable = true;

  // A key absent from the map gives an empty string, which stays distinct from the null of an
  // unreachable service.
  std::optional<std::string> GetStringFirebaseRemoteConfig(std::string_view key, KovixSDK::NullableString) override {
    if (!reachable) return std::nullopt;
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  }

  // Kovix takes ownership of the stub, so the reference is good only while Kovix keeps this
  // instance.
  static RemoteStub& install() {
    auto stub = std::make_unique<RemoteStub>();
    RemoteStub& ref = *stub;
    KovixSDK::Kovix::SetInstance(std::move(stub));
    return ref;
  }
};

inline LocalSettingsData entry(std::string id, SettingType type, bool remote) {
  LocalSettingsData d;
  d.Id = std::move(id);
  d.SettingType = type;
  d.UseRemoteSettings = remote;
  return d;
}

}  // namespace RuntimeSettings::testing
