#pragma once
// The settings screen's pages from assets/ui/settings_screen.json, and the no-internet popup the
// connectivity gate shows.
namespace zk {
class World;
}

namespace UI {
class SettingsScreen;
}

namespace zarnok {

void addSettingsContent(zk::World& w, UI::SettingsScreen* screen);

}  // namespace zarnok
