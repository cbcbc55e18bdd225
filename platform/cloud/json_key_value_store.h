#pragma once
// The reads and writes of a key-value store kept as one JSON object in memory: integers, flags, lists of
// strings and objects of integers, in the order they were first written. Subclasses decide when the store
// is initialised and where the object is kept.
#include <nlohmann/json.hpp>

#include "platform/cloud/key_value_store.h"

namespace zk::platform {

class JsonKeyValueStore : public KeyValueStore {
 public:
  bool isInitialized() const override { return initialized_; }

  std::int64_t getLong(std::string_view key) override;
  void setLong(std::string_view key, std::int64_t value) override;
  bool getBool(std::string_view key) override;
  void setBool(std::string_view key, bool value) override;
  std::optional<CloudList> getList(std::string_view key) override;
  void setStringList(std::string_view key, const std::vector<std::string>& values) override;
  std::optional<CloudMap> getMap(std::string_view key) override;
  void setIntMap(std::string_view key, const std::vector<std::pair<std::string, std::int32_t>>& values) override;

 protected:
  // Called before every read of an initialised store, and after every accepted write.
  virtual void beforeRead() {}
  virtual void afterWrite(std::string_view key) {}

  nlohmann::ordered_json& data() { return data_; }
  void setInitialized(bool initialized) { initialized_ = initialized; }

 private:
  const nlohmann::ordered_json* find(std::string_view key);
  void put(std::string_view key, nlohmann::ordered_json value);

  nlohmann::ordered_json data_ = nlohmann::ordered_json::object();
  bool initialized_ = false;
};

// A JSON scalar as a store value; anything else (arrays, objects, null) reads as monostate.
CloudValue toCloudValue(const nlohmann::ordered_json& v);

}  // namespace zk::platform
