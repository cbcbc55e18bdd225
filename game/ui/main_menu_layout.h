#pragma once
// Builds the main menu's canvas: the header (coin and gem counters, the level bar, the buttons of the panel
// screens), the main menu with its tap zone and bottom panel, the settings, skins and character panels, and the
// faders panels close behind. Every pressable object has a fixed name, so its path under the canvas is stable.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace zk {
class GameObject;
class World;
}  // namespace zk

namespace zk::ui {
class Canvas;
}

namespace UI {

class BrandingScreen;
class Currency;
class GUIManager;
class HeaderScreen;
class ProgressBar;

// One palette and one type scale for the whole menu (assets/ui/main_menu.json).
struct MenuLook {
  struct Palette {
    zk::Color panel{0.09f, 0.14f, 0.3f, 0.94f};
    zk::Color panelRaised{0.17f, 0.26f, 0.52f, 1};
    zk::Color shadow{0, 0, 0, 0.35f};
    zk::Color accent{1.0f, 0.55f, 0.12f, 1};
    zk::Color coin{1.0f, 0.8f, 0.22f, 1};
    zk::Color gem{0.36f, 0.86f, 1.0f, 1};
    zk::Color text{1, 1, 1, 1};
    zk::Color textSoft{0.78f, 0.85f, 1.0f, 1};
    zk::Color badge{1.0f, 0.28f, 0.3f, 1};
    zk::Color barTrack{0.02f, 0.05f, 0.14f, 0.8f};
    zk::Color veil{0.02f, 0.03f, 0.08f, 1};
  } palette;
  struct TypeScale {
    float title = 150;
    float heading = 72;
    float body = 52;
    float caption = 36;
  } type;
  float headerHeight = 280;     // the band at the top the header covers
  float bottomPanelHeight = 300;
  float shadeAlpha = 0.6f;
  std::string title = "Zarnok";
  std::string tapHint = "tap to play";
};

struct MainMenuWidgets {
  zk::ui::Canvas* canvas = nullptr;
  GUIManager* gui = nullptr;
  HeaderScreen* header = nullptr;
  BrandingScreen* menu = nullptr;
  ProgressBar* progressBar = nullptr;
  Currency* softCounter = nullptr;
  Currency* hardCounter = nullptr;
  // Where coins fly to: the soft counter's icon.
  zk::GameObject* softCounterIcon = nullptr;
};

MainMenuWidgets createMainMenu(zk::World& w, const MenuLook& look, int sortingOrder = 10);

}  // namespace UI
