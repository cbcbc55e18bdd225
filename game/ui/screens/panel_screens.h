#pragma once
// The panel screens that slide in over the main menu (settings, skins, character) and the protocol they share:
// opening is refused while the guard panel still slides (logged), closing never is. Settings keep the header on
// screen with its buttons hidden and close at once; skins and character slide the header and the bottom panel
// away and close behind their fader, so the model preview is never seen being torn down.
#include <vector>

#include "engine/ui/sprite_registry.h"
#include "engine/ui/ui_event.h"
#include "game/ui/screens/parent_screen.h"

namespace zk::ui {
class Button;
class Image;
}  // namespace zk::ui

namespace UI {

class Fader;
class OptimizePanel;
class PanelBG;
class ShadowBG;

class PanelScreen : public ParentScreen {
 public:
  ShadowBG* _shadowBG = nullptr;
  PanelBG* _panelBG = nullptr;
  zk::ui::Button* btnShowHide = nullptr;  // the header button that opens and closes the screen
  zk::ui::Image* btnImage = nullptr;      // where it shows the two pictures; the button's own image unless set
  zk::ui::SpriteId InActiveButtonSprite = zk::ui::sprites::kWhite;
  zk::ui::SpriteId ActiveButtonSprite = zk::ui::sprites::kWhite;
  std::vector<zk::GameObject*> disabledButtonList;
  OptimizePanel* _optimizePanel = nullptr;

  void Show() override;
  void Hide() override;
  // The press of btnShowHide toggles the screen.
  void awake() override;

 protected:
  virtual bool GuardMoving() const = 0;
  virtual const char* MovingWarning() const = 0;
  // Settings: false (only the header's buttons hide); skins and character: true.
  virtual bool CoversHeader() const = 0;
  // The fader the screen closes behind; none: it closes at once.
  virtual Fader* CloseFader() const { return nullptr; }
  virtual void BeforeOpen() {}
  virtual void SlideIn();
  virtual void AfterOpen() {}
  virtual void AfterFaderCovered() {}

 private:
  void CloseNow();
  void FinishClose();
  void SetButtonPicture(zk::ui::SpriteId sprite);
  zk::ui::ListenerId _faderListener = 0;
  bool _faderWaiting = false;
};

// SettingsScreen (game/ui/settings/settings_screen.h) keeps the header and closes at once.

// Guarded by the header's slide (both cover the header), so one cannot open while the other's close still moves it.
class HeaderCoveringScreen : public PanelScreen {
 protected:
  bool GuardMoving() const override;
  const char* MovingWarning() const override { return "Header screen is moving right now."; }
  bool CoversHeader() const override { return true; }
};

class SkinsScreen : public HeaderCoveringScreen {
 protected:
  Fader* CloseFader() const override;
};

class CharacterScreen : public HeaderCoveringScreen {
 protected:
  Fader* CloseFader() const override;
};

}  // namespace UI
