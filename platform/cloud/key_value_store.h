#pragma once
// The cloud key-value store: a copy of a few values per player account, kept by the platform. It must be
// initialised (after the player signed in) before it answers; the end of each initialisation is reported,
// queued on the dispatcher's next pass like any native callback, with a success flag.
//
// Absent keys read as 0, false or no list / no map. A store that is not initialised answers every read as
// absent and drops writes: the local save is the truth, and the next merge after a successful
// initialisation writes everything again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reactive/subject.h"
#include "engine/reactive/subscription.h"
#include "platform/cloud/cloud_value.h"

namespace zk::platform {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // Each call is answered by exactly one report (also when already initialised).
  virtual void initialize() = 0;
  virtual bool isInitialized() const = 0;
  // Reports of initialisation (true: the store is ready), delivered on the dispatcher's next pass.
  rx::Subscription subscribeInitialized(std::function<void(bool)> onReport);

  virtual std::int64_t getLong(std::string_view key) = 0;
  virtual void setLong(std::string_view key, std::int64_t value) = 0;
  virtual bool getBool(std::string_view key) = 0;
  virtual void setBool(std::string_view key, bool value) = 0;
  virtual std::optional<CloudList> getList(std::string_view key) = 0;
  virtual void setStringList(std::string_view key, const std::vector<std::string>& values) = 0;
  // Integer values come back as 64-bit integers, whatever width was written.
  virtual std::optional<CloudMap> getMap(std::string_view key) = 0;
  virtual void setIntMap(std::string_view key, const std::vector<std::pair<std::string, std::int32_t>>& values) = 0;

  // The process's store. Before one is installed (and after a world is torn down) a store that never
  // initialises stands in, so callers need no null checks.
  static KeyValueStore& current();
  static std::shared_ptr<KeyValueStore> currentShared();
  static bool installed();
  static void setCurrent(std::shared_ptr<KeyValueStore> store);

 protected:
  void reportInitialized(bool success) { reports_.onNext(success); }

 private:
  rx::Subject<bool> reports_;
};

}  // namespace zk::platform
