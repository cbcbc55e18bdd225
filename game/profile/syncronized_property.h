#pragma once
// Named values of the profile that carry their own cloud key and change signal (counters and the tutorial
// flag). A change is merged into the cloud copy at once, and a merge keeps the larger value (or the OR of
// two flags), so these only ever grow.
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/signal.h"
#include "platform/cloud/key_value_store.h"

namespace PlayerControl {

class SyncronizedProperty {
 public:
  SyncronizedProperty() = default;
  virtual ~SyncronizedProperty() = default;
  SyncronizedProperty(const SyncronizedProperty&) = delete;
  SyncronizedProperty& operator=(const SyncronizedProperty&) = delete;

  // Without overrideCloud: merge with the cloud copy, keeping the larger; then write the value there.
  // With it: write the local value over the cloud copy.
  virtual void Sync(zk::platform::KeyValueStore& store, bool overrideCloud) = 0;

  std::string Key;  // the property's name and its cloud key
};

class LongSyncronizedProperty : public SyncronizedProperty {
 public:
  SignalsFramework::Signal<std::int64_t>& PropertyChanged();
  // Stores a different value, fires PropertyChanged, then merges (which may raise it back to the cloud's).
  void SetValue(std::int64_t value);
  void Sync(zk::platform::KeyValueStore& store, bool overrideCloud) override;

  std::int64_t Value = 0;

 private:
  std::unique_ptr<SignalsFramework::Signal<std::int64_t>> _propertyChanged;  // made on first use; never saved
};

class BoolSyncronizedProperty : public SyncronizedProperty {
 public:
  SignalsFramework::Signal<bool>& PropertyChanged();
  void SetValue(bool value);
  void Sync(zk::platform::KeyValueStore& store, bool overrideCloud) override;

  bool Value = false;

 private:
  std::unique_ptr<SignalsFramework::Signal<bool>> _propertyChanged;
};

}  // namespace PlayerControl
