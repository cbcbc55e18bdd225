#pragma once
// Owns the six settings assets and fills them at start-up, one step per frame: every asset's local lookup,
// then every asset's values into the remote-configuration defaults (a key two assets define gets the later
// asset's value, in the order Game, UI, Monetization, Ability, Pickup, Skin), then the fetch starts and the
// settings are ready.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/publisher_sdk/boxed_value.h"
#include "game/settings/ability_settings.h"
#include "game/settings/game_settings.h"
#include "game/settings/monetization_settings.h"
#include "game/settings/pickup_settings.h"
#include "game/settings/skin_settings.h"
#include "game/settings/ui_settings.h"

namespace RuntimeSettings {

class SettingsManager : public zk::Component {
 public:
  std::shared_ptr<RuntimeSettings::GameSettings> GameSettings;
  std::shared_ptr<RuntimeSettings::UISettings> UISettings;
  std::shared_ptr<RuntimeSettings::MonetizationSettings> MonetizationSettings;
  std::shared_ptr<Abilities::AbilitySettings> AbilitySettings;
  std::shared_ptr<RuntimeSettings::PickupSettings> PickupSettings;
  std::shared_ptr<Skins::SkinSettings> SkinSettings;

  KovixSDK::BoxedMap _firebaseDefaults;

  static inline bool IsReady = false;

  // Runs the start-up sequence on the one instance.
  static void StartInitialization();
  static SettingsManager* Instance() { return _instance.get(); }

  void awake() override;
  void onDestroy() override;

 private:
  zk::Routine Initialization();
  static inline zk::Ref<SettingsManager> _instance;
};

}  // namespace RuntimeSettings
