#pragma once
// The calculator as a component of a test scene: it simulates on its first frame and evaluates the two test
// formulas every frame, so a designer editing them sees the values change; "g" is the scene's gravity.
#include "engine/core/component.h"
#include "game/tools/gameplay_calculator.h"

namespace zarnok {

class GameplayCalculatorBehaviour : public zk::Component {
 public:
  GameplayCalculator calculator;
  GameplayCalculator::Outcome outcome = GameplayCalculator::Outcome::NotStarted;

  void start() override;
  void update() override;
};

}  // namespace zarnok
