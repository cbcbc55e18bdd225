/*
 * Compares the two buttons each frame and updates the badge only when they differ, idling while
 * either is missing.
 */
#include "game/ui/rewards/multiplier_controller.h"

#include "engine/ui/button.h"

namespace UI {

void MultiplierController::awake() {
  if (!_button) _button = getComponent<zk::ui::Button>();
}

void MultiplierController::update() {
  if (!_button || !_multiplier) return;
  if (_multiplier->interactable() != _button->interactable()) _multiplier->setInteractable(_button->interactable());
}

}  // namespace UI
