#pragma once
// The main menu's palette, type scale and sizes (assets/ui/main_menu.json).
#include "game/content/asset_file.h"
#include "game/ui/main_menu_layout.h"

namespace zarnok {

UI::MenuLook mainMenuLook(const AssetFile& a);

}  // namespace zarnok
