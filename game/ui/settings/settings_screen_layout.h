#pragma once
// Fills the settings panel the main menu built: the sound switch, the account row (sign in or out, the
// achievements), the privacy and rate buttons, the two links and the ids. Every pressable object has a
// fixed name under "MainMenu/Screens/SettingsScreen/Panel/Content".
namespace zk {
class World;
}

namespace UI {

class SettingsScreen;
struct MenuLook;

void buildSettingsContent(zk::World& w, SettingsScreen* screen, const MenuLook& look);

}  // namespace UI
