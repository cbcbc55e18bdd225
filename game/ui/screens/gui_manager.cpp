/*
 * Keeps one manager registered and gathers the screens below GUIRoot, so that other code reaches
 * them through Instance. On waking it looks the screens up, activates their objects and then
 * subscribes to ToggleButtons, which drives the ButtonsParent group. GUIRoot has to be set before
 * that, or the lookups are skipped.
 */
#include "game/ui/screens/gui_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/abilities/ability_button.h"
#include "game/ui/header/header_screen.h"
#include "game/ui/screens/bottom_panel.h"
#include "game/ui/screens/branding_screen.h"
#include "game/ui/screens/buttons_parent.h"
#include "game/ui/screens/panel_screens.h"
#include "game/ui/settings/settings_screen.h"

namespace UI {

void GUIManager::awake() {
  if (_instance) {
    // A second manager leaves before it subscribes, so one toggle is not handled twice; its
    // onDestroy spares the registered instance.
    world().destroy(this);
    return;
  }
  _instance = this;
  if (GUIRoot) {
    // The UI:: prefix is needed because the member of the same name hides the class here.
    HeaderScreen = GUIRoot->getComponentInChildren<UI::HeaderScreen>(true);
    BrandingScreen = GUIRoot->getComponentInChildren<UI::BrandingScreen>(true);
    SettingsScreen = GUIRoot->getComponentInChildren<UI::SettingsScreen>(true);
    CharacterScreen = GUIRoot->getComponentInChildren<UI::CharacterScreen>(true);
    SkinsScreen = GUIRoot->getComponentInChildren<UI::SkinsScreen>(true);
    GameScreen = GUIRoot->getComponentInChildren<UI::GameScreen>(true);
    ButtonsParent = GUIRoot->getComponentInChildren<UI::ButtonsParent>(true);
    _canvas = GUIRoot->getComponentInParent<zk::ui::Canvas>();
    if (!_canvas) _canvas = GUIRoot->getComponent<zk::ui::Canvas>();
  }
  // Done after the lookups, so a screen that wakes here already finds the others through Instance.
  for (zk::Component* s : std::initializer_list<zk::Component*>{HeaderScreen, BrandingScreen, SettingsScreen,
                                                                CharacterScreen, SkinsScreen, GameScreen})
    if (s) s->gameObject()->setActive(true);
  _sub = ToggleButtons.Subscribe([this](const bool& on) {
    if (!ButtonsParent) return;
    if (on)
      ButtonsParent->Show();
    else
      ButtonsParent->Hide();
  });
}

void GUIManager::onDestroy() {
  // The signal is static and outlives this manager, so the handler that captures it must be taken
  // off.
  _sub.dispose();
  if (_instance.get() == this) _instance.reset();
}

void GUIManager::ToggleCanvas(bool enable) {
  if (_canvas) _canvas->setEnabled(enable);
}

void GUIManager::ShowAbilityButton(Abilities::AbilityType type) {
  BottomPanel* panel = BrandingScreen ? BrandingScreen->_bottomPanel : nullptr;
  if (Abilities::AbilityButton* tab = panel ? panel->GetAbilityButtonByAbilityType(type) : nullptr) tab->Show();
}

float GUIManager::GetScreenWidth() const {
  auto* rt = gameObject()->transformAs<zk::ui::RectTransform>();
  // Without a RectTransform the width is reported as 0.
  return rt ? rt->size().x : 0;
}

float GUIManager::GetScreenHeight() const {
  auto* rt = gameObject()->transformAs<zk::ui::RectTransform>();
  return rt ? rt->size().y : 0;
}

}  // namespace UI
