/*
 * Puts up a start screen and polls it each frame. The first unclaimed tap or Space press hides it,
 * starts the run through the game manager and switches the input manager on.
 */
#include "game/content/main_menu.h"

#include "engine/core/world.h"
#include "game/run/game_manager.h"
#include "game/run/input_manager.h"

namespace zarnok {

void MainMenu::awake() { instance_ = this; }

void MainMenu::onDestroy() {
  // A later menu may have taken the slot in awake(), so only the registered one clears it.
  if (instance_.get() == this) instance_.reset();
}

void MainMenu::Show() {
  shown_ = true;
  shownFrame_ = world().time().frameCount;
  if (onShownChanged) onShownChanged(true);
}

void MainMenu::Hide() {
  shown_ = false;
  if (onShownChanged) onShownChanged(false);
}

void MainMenu::update() {
  if (!shown_) return;
  zk::Input& in = world().input();
  // The press that closed the previous screen must not start a run in the same frame.
  if (world().time().frameCount == shownFrame_) return;
  if (!(in.pointerDown() && !in.pointerClaimedByUi()) && !in.keyDown(zk::Key::Space)) return;
  // Claimed before the game manager check: with no manager the press is still used up and the menu
  // stays shown.
  in.claimPointer();
  auto* gm = PlayerControl::GameManager::Instance();
  auto* input = PlayerControl::InputManager::Instance();
  if (!gm) return;
  Hide();
  gm->ButtonStart();
  if (input) input->Activate(true);
}

}  // namespace zarnok
