/*
 * Publishes the settings assets in the Settings registry, then fills them over several frames in a
 * routine. StartInitialization needs awake to have run first, because it works on the shared
 * _instance. IsReady is static and outlives a manager, so a registered reset clears it.
 */
#include "game/settings/settings_manager.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "game/settings/firebase_manager.h"
#include "game/settings/settings.h"

namespace RuntimeSettings {
namespace {
const bool kResetRegisteredSettingsManager = (zk::registerStaticReset([] { SettingsManager::IsReady = false; }), true);
}

void SettingsManager::awake() {
  (void)kResetRegisteredSettingsManager;
  _instance = this;
}

void SettingsManager::onDestroy() {
  // A later awake replaces _instance, so an older manager that dies afterwards must leave the
  // newer one and its registry entries alone.
  if (_instance.get() != this) return;
  _instance.reset();
  // The registry must not point at assets that die with this component.
  if (Settings::GameSettings == GameSettings.get()) Settings::Clear();
}

void SettingsManager::StartInitialization() {
  SettingsManager* self = _instance.get();
  if (!self) {
    zk::log::get("settings")->error("StartInitialization: there is no SettingsManager");
    return;
  }
  // The registry is filled before the routine starts, so the assets can be found there while their
  // lookups are still being built.
  Settings::Assign(self->GameSettings.get(), self->UISettings.get(), self->MonetizationSettings.get(),
                   self->AbilitySettings.get(), self->PickupSettings.get());
  self->startRoutine(self->Initialization());
}

zk::Routine SettingsManager::Initialization() {
  // One step per frame, the first one frame from now. A missing asset is skipped.
  auto local = [](auto& asset) {
    if (asset) asset->PushLocalDefaults();
  };
  auto remote = [this](auto& asset) {
    if (asset) asset->PushRemoteDefaults(_firebaseDefaults);
  };
  co_await zk::WaitFrame{};
  local(GameSettings);
  co_await zk::WaitFrame{};
  local(UISettings);
  co_await zk::WaitFrame{};
  local(MonetizationSettings);
  co_await zk::WaitFrame{};
  local(AbilitySettings);
  co_await zk::WaitFrame{};
  local(PickupSettings);
  co_await zk::WaitFrame{};
  local(SkinSettings);
  // The remote pass copies from the LocalLookup that the local pass built, so it has to come
  // second.
  remote(GameSettings);
  co_await zk::WaitFrame{};
  remote(UISettings);
  co_await zk::WaitFrame{};
  remote(MonetizationSettings);
  co_await zk::WaitFrame{};
  remote(AbilitySettings);
  co_await zk::WaitFrame{};
  remote(PickupSettings);
  co_await zk::WaitFrame{};
  remote(SkinSettings);
  co_await zk::WaitFrame{};
  // The defaults must be complete here. Nothing in this routine awaits a fetched value before
  // IsReady is set.
  FirebaseManager::StartFetching(_firebaseDefaults);
  IsReady = true;
}

}  // namespace RuntimeSettings
