/*
 * Drives a panel screen's opening and closing together with what surrounds it: the shade, the
 * sliding panel, the header, the menu widgets, the button picture and the objects switched off
 * meanwhile. Show applies all of it in one call. Hide branches on CloseFader: without a fader
 * CloseNow restores the menu at once, with one FinishClose does so when the fader reports its fade
 * in finished. CloseNow undoes an opening that kept the header, FinishClose one that covered it,
 * so a change to Show needs its counterpart in the matching one.
 */
#include "game/ui/screens/panel_screens.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ui/cross_promo_banner.h"
#include "game/ui/header/daily_bonus.h"
#include "game/ui/header/header_screen.h"
#include "game/ui/screens/bottom_panel.h"
#include "game/ui/screens/branding_screen.h"
#include "game/ui/screens/fader.h"
#include "game/ui/screens/gui_manager.h"
#include "game/ui/screens/optimize_panel.h"
#include "game/ui/screens/panel_bg.h"
#include "game/ui/screens/shadow_bg.h"

namespace UI {
namespace {

// Looked up on each call and null while there is no GUIManager; callers then leave the header
// alone.
UI::HeaderScreen* header() {
  GUIManager* m = GUIManager::Instance();
  return m ? m->HeaderScreen : nullptr;
}

UI::BrandingScreen* menu() {
  GUIManager* m = GUIManager::Instance();
  return m ? m->BrandingScreen : nullptr;
}

// The main menu's own widgets around a panel: the bottom panel (only for screens that cover the header), the
// daily-bonus button and the tap zone.
void setMenuWidgets(bool shown, bool bottomPanel) {
  UI::BrandingScreen* b = menu();
  if (!b) return;
  // False leaves the bottom panel in whatever state it has; it does not hide it.
  if (bottomPanel && b->_bottomPanel) {
    if (shown)
      b->_bottomPanel->Show();
    else
      b->_bottomPanel->Hide();
  }
  if (b->_dailyBonus) {
    if (shown)
      b->_dailyBonus->Show();
    else
      b->_dailyBonus->Hide();
  }
  b->SetTapZone(shown);
}

}  // namespace

void PanelScreen::awake() {
  if (btnShowHide) btnShowHide->onClick.addListener([this] { Toggle(); }, this);
}

void PanelScreen::SetButtonPicture(zk::ui::SpriteId sprite) {
  zk::ui::Image* image = btnImage ? btnImage : btnShowHide ? btnShowHide->getComponent<zk::ui::Image>() : nullptr;
  if (image) image->setSprite(sprite);
}

void PanelScreen::SlideIn() {
  if (_panelBG) _panelBG->Show();
}

void PanelScreen::Show() {
  // Tested before anything changes, so a refused press leaves ActiveNow as it was and the next
  // Toggle calls Show again.
  if (GuardMoving()) {
    zk::log::get("ui")->warn("{}", MovingWarning());
    return;
  }
  BeforeOpen();
  if (_optimizePanel) _optimizePanel->ShowAll();
  ParentScreen::Show();
  if (_shadowBG) _shadowBG->Show();
  SlideIn();
  if (UI::HeaderScreen* h = header()) {
    if (CoversHeader())
      h->Hide();
    else
      h->HideButtons();
  }
  setMenuWidgets(false, CoversHeader());
  SetButtonPicture(ActiveButtonSprite);
  for (zk::GameObject* o : disabledButtonList)
    if (o) o->setActive(false);
  transform().setAsLastSibling();
  AfterOpen();
  CrossPromoBanner::PanelState.Fire(true);
}

void PanelScreen::Hide() {
  if (_optimizePanel) _optimizePanel->HideAll();
  ParentScreen::Hide();
  Fader* fader = CloseFader();
  // CloseNow fires PanelState itself, so returning here keeps it to one false per close.
  if (!fader) {
    CloseNow();
    return;
  }
  // A second Hide during the fade in would otherwise add a second listener, and FinishClose would
  // run twice with only the newer id left to remove.
  if (_faderWaiting) fader->OnFadeInFinish.removeListener(_faderListener);
  _faderWaiting = true;
  _faderListener = fader->OnFadeInFinish.addListener([this] { FinishClose(); }, this);
  fader->Show();
  CrossPromoBanner::PanelState.Fire(false);
}

void PanelScreen::CloseNow() {
  if (_shadowBG) _shadowBG->Hide();
  if (_panelBG) _panelBG->Hide();
  if (UI::HeaderScreen* h = header()) h->ShowButtons();
  setMenuWidgets(true, false);
  SetButtonPicture(InActiveButtonSprite);
  for (zk::GameObject* o : disabledButtonList)
    if (o) o->setActive(true);
  CrossPromoBanner::PanelState.Fire(false);
}

void PanelScreen::FinishClose() {
  Fader* fader = CloseFader();
  // The listener serves one close; left in place, it would run this again at the fader's next fade
  // in.
  if (fader) fader->OnFadeInFinish.removeListener(_faderListener);
  _faderWaiting = false;
  AfterFaderCovered();
  if (_shadowBG) _shadowBG->Hide();
  if (_panelBG) _panelBG->Hide();
  if (UI::HeaderScreen* h = header()) h->Show();
  setMenuWidgets(true, true);
  SetButtonPicture(InActiveButtonSprite);
  for (zk::GameObject* o : disabledButtonList)
    if (o) o->setActive(true);
  // Hidden last, so the changes above happen while the fader still covers the screen.
  if (fader) fader->Hide();
}

// Without a header nothing can be moving, so opening goes ahead.
bool HeaderCoveringScreen::GuardMoving() const {
  UI::HeaderScreen* h = header();
  return h && h->IsMoving();
}

Fader* SkinsScreen::CloseFader() const {
  GUIManager* m = GUIManager::Instance();
  return m ? m->Faders.ModelPreviewFader : nullptr;
}

Fader* CharacterScreen::CloseFader() const {
  GUIManager* m = GUIManager::Instance();
  return m ? m->Faders.ModelPreviewCharacterFader : nullptr;
}

}  // namespace UI
