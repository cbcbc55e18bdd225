#pragma once
// An obstacle of a scenery block: off until the game allows obstacles, back in place when its block is reused.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace PlayerControl {

class Obstacle : public zk::Component {
 public:
  void Init() { _initialLocPos = transform().localPosition(); }
  void Enable(bool value) { gameObject()->setActive(value); }
  void Reset() {
    gameObject()->setActive(false);
    transform().setLocalPosition(_initialLocPos);
  }

 private:
  zk::Vector3 _initialLocPos;
};

}  // namespace PlayerControl
