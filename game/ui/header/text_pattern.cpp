/*
 * Builds the header's strings and looks up the settings they depend on. The lookups prefer the
 * settings manager's objects and turn to a default only when there is no settings object.
 */
#include "game/ui/header/text_pattern.h"

#include <fmt/format.h>

#include "game/settings/game_settings.h"
#include "game/settings/settings.h"
#include "game/settings/settings_manager.h"
#include "game/settings/ui_settings.h"

namespace UI {

std::string FormatArg0(std::string_view pattern, std::string_view arg) {
  std::string out;
  out.reserve(pattern.size() + arg.size());
  for (size_t i = 0; i < pattern.size();) {
    // Only the pattern is scanned, so a "{0}" inside arg is not replaced again. Near the end
    // compare takes just the characters that are left.
    if (pattern.compare(i, 3, "{0}") == 0) {
      out += arg;
      i += 3;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

std::string FloatText(float value) { return fmt::format("{}", value); }

namespace {

// The manager's settings, else whatever the start-up assigned (a scene built without the manager).
RuntimeSettings::GameSettings* gameSettings() {
  auto* m = RuntimeSettings::SettingsManager::Instance();
  return m && m->GameSettings ? m->GameSettings.get() : RuntimeSettings::Settings::GameSettings;
}

}  // namespace

std::string GameSettingString(std::string_view key, std::string_view fallback) {
  RuntimeSettings::GameSettings* game = gameSettings();
  // The fallback covers missing settings only; what an unknown key gives is up to GetString.
  return game ? game->GetString(key) : std::string(fallback);
}

bool GameSettingBool(std::string_view key, bool fallback) {
  RuntimeSettings::GameSettings* game = gameSettings();
  return game ? game->GetBool(key) : fallback;
}

std::string MetersPattern() {
  auto* m = RuntimeSettings::SettingsManager::Instance();
  return m && m->UISettings ? m->UISettings->_metersPattern : std::string("{0}M");
}

}  // namespace UI
