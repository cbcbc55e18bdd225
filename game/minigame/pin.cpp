/*
 * Switches the pin's lamp on at once and off after a delay, with _off holding the one switch-off
 * that may be pending.
 */
#include "game/minigame/pin.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace MiniGame {

zk::GameObject* Pin::Lamp() const {
  zk::Transform& t = transform();
  return t.childCount() > 0 ? t.child(0)->gameObject() : nullptr;
}

void Pin::LightOn() {
  // A new touch cancels the pending switch-off, or the previous contact would darken the lamp
  // while the ball is on it again.
  if (_off) stopRoutine(_off);
  _off = {};
  if (zk::GameObject* lamp = Lamp()) lamp->setActive(true);
}

void Pin::LightOffLater() {
  if (_off) stopRoutine(_off);
  _off = startRoutine(LightOffAfter(LampAfterglow));
}

bool Pin::LampLit() const {
  zk::GameObject* lamp = Lamp();
  return lamp && lamp->activeSelf();
}

zk::Routine Pin::LightOffAfter(float seconds) {
  co_await zk::WaitSeconds{seconds};
  _off = {};
  if (zk::GameObject* lamp = Lamp()) lamp->setActive(false);
}

}  // namespace MiniGame
