/*
 * Keeps a value, its listeners and its cloud entry in step. SetValue fires the signal and then
 * calls Sync, which fires it again after merging, so one change notifies listeners twice. Key must
 * be set first, as both the read and the write use it.
 */
#include "game/profile/syncronized_property.h"

#include <algorithm>

namespace PlayerControl {

using zk::platform::KeyValueStore;

SignalsFramework::Signal<std::int64_t>& LongSyncronizedProperty::PropertyChanged() {
  if (!_propertyChanged) _propertyChanged = std::make_unique<SignalsFramework::Signal<std::int64_t>>();
  return *_propertyChanged;
}

// With 5 here and 9 in the cloud, setting 6 fires 6, then the merge raises Value to 9, fires 9 and
// stores 9.
void LongSyncronizedProperty::SetValue(std::int64_t value) {
  if (value == Value) return;
  Value = value;
  PropertyChanged().Fire(Value);
  Sync(KeyValueStore::current(), false);
}

void LongSyncronizedProperty::Sync(KeyValueStore& store, bool overrideCloud) {
  std::int64_t cloud = store.getLong(Key);
  if (!overrideCloud) Value = std::max(Value, cloud);
  // Fired even when nothing changed: listeners re-check their goals after every merge.
  PropertyChanged().Fire(Value);
  store.setLong(Key, Value);
}

SignalsFramework::Signal<bool>& BoolSyncronizedProperty::PropertyChanged() {
  if (!_propertyChanged) _propertyChanged = std::make_unique<SignalsFramework::Signal<bool>>();
  return *_propertyChanged;
}

void BoolSyncronizedProperty::SetValue(bool value) {
  if (value == Value) return;
  Value = value;
  PropertyChanged().Fire(Value);
  Sync(KeyValueStore::current(), false);
}

void BoolSyncronizedProperty::Sync(KeyValueStore& store, bool overrideCloud) {
  bool cloud = store.getBool(Key);
  // Setting false while the cloud holds true ends as true again; overrideCloud is needed to
  // replace it.
  if (!overrideCloud) Value = Value || cloud;
  PropertyChanged().Fire(Value);
  store.setBool(Key, Value);
}

}  // namespace PlayerControl
