#pragma once
// The settings screen's pages from assets/ui/settings_screen.json.
namespace UI {
class SettingsScreen;
}

namespace zarnok {

void addSettingsContent(UI::SettingsScreen* screen);

}  // namespace zarnok
