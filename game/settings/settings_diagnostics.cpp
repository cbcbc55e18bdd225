/*
 * Copies live settings values to labels or to the log through the typed getters. Both updates take
 * the registry pointer anew and do nothing while it is null, so they may run before the settings
 * are assigned and after they are cleared.
 */
#include "game/settings/settings_diagnostics.h"

#include "engine/core/log.h"
#include "engine/text/number_format.h"
#include "game/settings/settings.h"
#include "game/settings/settings_const.h"

namespace RuntimeSettings {

void SettingsTestReadout::update() {
  GameSettings* game = Settings::GameSettings;
  if (!game) return;
  // A label that is not set skips its read too.
  if (intText) intText->setText(zk::text::toString(game->GetInt(SettingsConst::TestParamInt)));
  if (boolText) boolText->setText(zk::text::toString(game->GetBool(SettingsConst::TestParamBool)));
  if (floatText) floatText->setText(zk::text::toString(game->GetFloat(SettingsConst::TestParamFloat)));
  if (longText) longText->setText(zk::text::toString(game->GetLong(SettingsConst::TestParamLong)));
  if (stringText) stringText->setText(game->GetString(SettingsConst::TestParamString));
}

void SettingsTestLog::update() {
  if (GameSettings* game = Settings::GameSettings)
    zk::log::get("settings")->info("Test - {}", game->GetLong(SettingsConst::TestParamLong));
}

}  // namespace RuntimeSettings
