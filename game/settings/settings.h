/*
 * Holds one process-wide set of raw pointers to the loaded settings assets, filled by Assign and
 * emptied by Clear. Neither deletes what a pointer held before, so ownership lies elsewhere and
 * the assets must outlive their use here.
 */
#pragma once
// Where every reader takes the settings assets from. Null until the start-up sequence assigns them.
#include "game/settings/ability_settings.h"
#include "game/settings/game_settings.h"
#include "game/settings/monetization_settings.h"
#include "game/settings/pickup_settings.h"
#include "game/settings/ui_settings.h"

namespace RuntimeSettings {

class Settings {
 public:
  // The members carry the names of their types, which is why the types are written qualified.
  static inline RuntimeSettings::GameSettings* GameSettings = nullptr;
  static inline RuntimeSettings::UISettings* UISettings = nullptr;
  static inline RuntimeSettings::MonetizationSettings* MonetizationSettings = nullptr;
  static inline Abilities::AbilitySettings* AbilitySettings = nullptr;
  static inline RuntimeSettings::PickupSettings* PickupSettings = nullptr;

  static void Assign(RuntimeSettings::GameSettings* game, RuntimeSettings::UISettings* ui,
                     RuntimeSettings::MonetizationSettings* monetization, Abilities::AbilitySettings* abilities,
                     RuntimeSettings::PickupSettings* pickups);
  static void Clear();
};

}  // namespace RuntimeSettings
