#include "platform/cloud/key_value_store.h"

#include "engine/core/reset_registry.h"
#include "engine/reactive/main_thread.h"

namespace zk::platform {
namespace {

// Never initialises: what the game meets when no cloud store was installed.
class AbsentStore : public KeyValueStore {
 public:
  // Still reports, so that a caller waiting for the outcome gets false instead of waiting forever.
  void initialize() override { reportInitialized(false); }
  bool isInitialized() const override { return false; }
  std::int64_t getLong(std::string_view) override { return 0; }
  void setLong(std::string_view, std::int64_t) override {}
  bool getBool(std::string_view) override { return false; }
  void setBool(std::string_view, bool) override {}
  std::optional<CloudList> getList(std::string_view) override { return std::nullopt; }
  void setStringList(std::string_view, const std::vector<std::string>&) override {}
  std::optional<CloudMap> getMap(std::string_view) override { return std::nullopt; }
  void setIntMap(std::string_view, const std::vector<std::pair<std::string, std::int32_t>>&) override {}
};

// A function-local static is built on first use, so callers do not depend on the order in which
// files initialise their statics.
std::shared_ptr<KeyValueStore>& slot() {
  static std::shared_ptr<KeyValueStore> store;
  return store;
}

AbsentStore& absent() {
  static AbsentStore store;
  return store;
}

const bool kResetRegistered = (registerStaticReset([] { slot().reset(); }), true);

}  // namespace

rx::Subscription KeyValueStore::subscribeInitialized(std::function<void(bool)> onReport) {
  return rx::subscribeOnMainThread<bool>(reports_, std::move(onReport));
}

// The reference does not keep the store alive across a setCurrent(); currentShared() does, but is
// null when nothing is installed.
KeyValueStore& KeyValueStore::current() { return slot() ? *slot() : absent(); }
std::shared_ptr<KeyValueStore> KeyValueStore::currentShared() { return slot(); }
bool KeyValueStore::installed() { return slot() != nullptr; }

void KeyValueStore::setCurrent(std::shared_ptr<KeyValueStore> store) {
  (void)kResetRegistered;
  slot() = std::move(store);
}

}  // namespace zk::platform
