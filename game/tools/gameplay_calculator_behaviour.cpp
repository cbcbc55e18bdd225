/*
 * Copies the scene's gravity into the calculator before the simulation and before each test
 * evaluation, so the formulas follow a gravity changed at run time.
 */
#include "game/tools/gameplay_calculator_behaviour.h"

#include "engine/core/physics_stepper.h"
#include "engine/core/world.h"

namespace zarnok {

void GameplayCalculatorBehaviour::start() {
  calculator.physicsGravityY = world().physics().gravity().y;
  outcome = calculator.StartSimulation();
}

void GameplayCalculatorBehaviour::update() {
  calculator.physicsGravityY = world().physics().gravity().y;
  calculator.TestCalculation();
}

}  // namespace zarnok
