#include "game/run/input_manager.h"

#include "engine/core/world.h"
#include "game/run/run_links.h"

namespace PlayerControl {

void InputManager::awake() {
  if (_instance && _instance.get() != this) {
    duplicate_ = true;
    world().destroy(gameObject());
    return;
  }
  _instance = this;
}

void InputManager::update() {
  if (duplicate_ || !_isActive || RunLinks::get().gamePaused()) return;
  const zk::Input& in = world().input();
  // A press that the UI took is not a tap of the game.
  bool pointer = in.pointerDown() && !in.pointerClaimedByUi();
  if (pointer || in.keyDown(zk::Key::Space)) OnTap();
}

}  // namespace PlayerControl
