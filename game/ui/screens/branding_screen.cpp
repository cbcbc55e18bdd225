/*
 * Show and Hide switch the menu's parts together: header buttons, the ToggleButtons group, bottom
 * panel, tap zone and daily bonus. A press on the zone and the space key both end in StartRun,
 * which hides the menu, starts the run and then activates the input manager. SetTapZone notes the
 * frame in which the zone came on, and StartRun refuses a start in that same frame.
 */
#include "game/ui/screens/branding_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/run/game_manager.h"
#include "game/run/input_manager.h"
#include "game/ui/header/daily_bonus.h"
#include "game/ui/header/header_screen.h"
#include "game/ui/screens/bottom_panel.h"
#include "game/ui/screens/gui_manager.h"

namespace UI {

void BrandingScreen::awake() {
  _instance = this;
  if (auto* button = _tapZone ? _tapZone->getComponent<zk::ui::Button>() : nullptr)
    button->onPress.addListener([this] { StartRun(); }, this);
}

void BrandingScreen::onDestroy() {
  if (_instance.get() == this) _instance.reset();
}

void BrandingScreen::Show() {
  GUIManager* gui = GUIManager::Instance();
  if (gui && gui->HeaderScreen) gui->HeaderScreen->ShowButtons();
  GUIManager::ToggleButtons.Fire(true);
  if (_bottomPanel) _bottomPanel->Show();
  SetTapZone(true);
  if (_dailyBonus) _dailyBonus->Show();
}

void BrandingScreen::Hide() {
  GUIManager* gui = GUIManager::Instance();
  if (gui && gui->HeaderScreen) gui->HeaderScreen->HideButtons();
  GUIManager::ToggleButtons.Fire(false);
  if (_bottomPanel) _bottomPanel->Hide();
  SetTapZone(false);
  if (_dailyBonus) _dailyBonus->Hide();
}

void BrandingScreen::SetTapZone(bool on) {
  if (!_tapZone) return;
  // Only a change from off to on notes the frame; a repeated call with the zone already up does
  // not hold back a press.
  if (on && !_tapZone->activeSelf()) _zoneOnFrame = world().time().frameCount;
  _tapZone->setActive(on);
}

bool BrandingScreen::TapZoneActive() const { return _tapZone && _tapZone->activeInHierarchy(); }

void BrandingScreen::update() {
  if (TapZoneActive() && world().input().keyDown(zk::Key::Space)) StartRun();
}

void BrandingScreen::StartRun() {
  // The press that brought the zone back (a panel closing, the menu returning) must not also start a run.
  if (!TapZoneActive() || world().time().frameCount == _zoneOnFrame) return;
  auto* gm = PlayerControl::GameManager::Instance();
  // Checked before Hide, so the menu stays up when there is no manager to start a run.
  if (!gm) return;
  Hide();
  gm->ButtonStart();
  if (auto* input = PlayerControl::InputManager::Instance()) input->Activate(true);
}

}  // namespace UI
