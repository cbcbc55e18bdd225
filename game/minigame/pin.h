#pragma once
// A peg of the drop board. Its first child is its lamp: lit while the ball touches it, off a moment after.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace MiniGame {

class Pin : public zk::Component {
 public:
  static constexpr float LampAfterglow = 0.1f;  // seconds the lamp stays lit after the ball leaves

  void LightOn();
  void LightOffLater();
  bool LampLit() const;

 private:
  zk::GameObject* Lamp() const;
  zk::Routine LightOffAfter(float seconds);
  zk::RoutineHandle _off;
};

}  // namespace MiniGame
