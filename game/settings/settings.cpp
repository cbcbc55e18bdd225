/*
 * Publishes the five settings assets through static pointers and withdraws them together. Clear
 * goes through Assign with nulls, so both write the same pointers.
 */
#include "game/settings/settings.h"

#include "engine/core/reset_registry.h"

namespace RuntimeSettings {
namespace {
// The comma expression registers Clear as a static reset while this constant is initialised.
const bool kResetRegisteredSettings = (zk::registerStaticReset([] { Settings::Clear(); }), true);
}

void Settings::Assign(RuntimeSettings::GameSettings* game, RuntimeSettings::UISettings* ui,
                      RuntimeSettings::MonetizationSettings* monetization, Abilities::AbilitySettings* abilities,
                      RuntimeSettings::PickupSettings* pickups) {
  (void)kResetRegisteredSettings;
  GameSettings = game;
  UISettings = ui;
  MonetizationSettings = monetization;
  AbilitySettings = abilities;
  PickupSettings = pickups;
}

void Settings::Clear() { Assign(nullptr, nullptr, nullptr, nullptr, nullptr); }

}  // namespace RuntimeSettings
