/*
 * Copies three page entries from ui/settings_screen.json onto the settings screen. A null screen
 * returns before the asset is opened.
 */
#include "game/content/settings_content.h"

#include "game/content/asset_file.h"
#include "game/ui/settings/settings_screen.h"

namespace zarnok {

void addSettingsContent(UI::SettingsScreen* screen) {
  if (!screen) return;
  AssetFile pages("ui/settings_screen.json");
  screen->privacyPolicy = pages.getString("privacyPolicy", "");
  screen->termsOfUse = pages.getString("termsOfUse", "");
  screen->storePage = pages.getString("storePage", "");
}

}  // namespace zarnok
